/*
 * Checks how TView3D turns world coordinates into pixels and projects surface points onto its
 * plane. The tests expect DefaultView to give a 600 by 500 raster with x from -5 to 5 and y from
 * -2.3 to 2.3. SetWorldWindow derives scales and offsets from the window and image size.
 * WorldToColumn and WorldToRow apply them in extended precision and round ties to the even
 * integer. Failures surface as TFloatingPointFault exceptions, whose kind and message are both
 * checked. The last test joins ProjectParallel, the mapping and DrawSegment3D to place known
 * points of the default picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "DefaultView.h"
#include "PixelSet.h"
#include "numeric/FloatingPointFault.h"
#include "view/View3D.h"

using namespace surfplot;
using namespace surfplot::testing_view;

namespace {

// The message of the fault `action` raises, or "no fault".
std::string FaultOf(const std::function<void()>& action, TFloatFaultKind* kind = nullptr)
{
    // Only TFloatingPointFault is caught, so any other exception escapes into the test. `kind` is
    // written only when a fault is caught, which is why callers initialise it beforehand.
    try {
        action();
    } catch (const TFloatingPointFault& fault) {
        if (kind != nullptr) *kind = fault.Kind();
        return fault.what();
    }
    return "no fault";
}

TEST(SetWorldWindow, MapsTheDefaultWindowOntoTheRaster)
{
    const TView3D view = DefaultView();
    // ScaleX is 600 / (5 - (-5)) = 60, so each world unit spans 60 columns.
    EXPECT_EQ(view.Mapping().ScaleX, 60.0);
    // 2.3 - (-2.3) taken from the two doubles in extended precision, not the decimal 4.6.
    const long double height = static_cast<long double>(2.3) - static_cast<long double>(-2.3);
    // The 500 rows are divided by the height in long double, and only the quotient is rounded to
    // double, giving about 108.69565.
    EXPECT_EQ(view.Mapping().ScaleY, static_cast<double>(500.0L / height));
    EXPECT_NEAR(view.Mapping().ScaleY, 108.69565, 1e-5);
    // The offsets are half the width and half the height, so world 0 falls on the middle column
    // and row.
    EXPECT_EQ(view.Mapping().OffsetX, 300.0);
    EXPECT_EQ(view.Mapping().OffsetY, 250.0);
}

TEST(SetWorldWindow, MapsWorldCoordinatesToPixels)
{
    const TView3D view = DefaultView();
    const struct {
        double X;
        std::int32_t Column;
    } columns[] = {{0, 300}, {-5, 0}, {5, 600}, {1, 360}, {-0.0083, 300}, {-0.0084, 299}};
    // column = round(60 x + 300): x 1 gives 360; x -0.0083 gives 299.502, which rounds to 300; x
    // -0.0084 gives 299.496, which rounds to 299.
    for (const auto& row : columns) EXPECT_EQ(view.WorldToColumn(row.X), row.Column) << "x " << row.X;
    const struct {
        double Y;
        std::int32_t Row;
    } rows[] = {{0, 250}, {1, 141}, {2.3, 0}, {-2.3, 500}, {-1, 359}};
    // row = round(250 - 108.69565 y): y 1 gives 141.30, so 141; y -1 gives 358.70, so 359; y 2.3
    // gives 0.
    for (const auto& row : rows) EXPECT_EQ(view.WorldToRow(row.Y), row.Row) << "y " << row.Y;
}

TEST(SetWorldWindow, AReversedWindowMirrorsThePicture)
{
    TView3D view = DefaultView();
    view.SetWorldWindow(5, -5, 2.3, -2.3);
    // ScaleX is 600 / (-5 - 5) = -60, so x 5 lands on column 0 and x -5 on column 600.
    EXPECT_EQ(view.Mapping().ScaleX, -60.0);
    EXPECT_LT(view.Mapping().ScaleY, 0.0);
    EXPECT_EQ(view.WorldToColumn(5), 0);
    EXPECT_EQ(view.WorldToColumn(-5), 600);
    EXPECT_EQ(view.WorldToRow(-2.3), 0);
    EXPECT_EQ(view.WorldToRow(2.3), 500);
}

// Each row starts from a fresh default view and compares all four mapping fields with a copy taken
// first, so a failing call must not leave the mapping partly updated. 0.0 and -0.0 compare equal,
// so they count as equal edges.
TEST(SetWorldWindow, EqualEdgesOrAnOverflowingScaleLeaveTheMappingAsItWas)
{
    const struct {
        double X1, X2, Y1, Y2;
        TFloatFaultKind Kind;
        const char* Message;
    } rows[] = {
        {1, 1, -1, 1, TFloatFaultKind::DivisionByZero, "Floating point division by zero"},
        {-1, 1, 2, 2, TFloatFaultKind::DivisionByZero, "Floating point division by zero"},
        {0.0, -0.0, -1, 1, TFloatFaultKind::DivisionByZero, "Floating point division by zero"},
        {3, 3, 3, 3, TFloatFaultKind::DivisionByZero, "Floating point division by zero"},
        // 600 / 1e-310 is far beyond the largest double.
        {0, 1e-310, -1, 1, TFloatFaultKind::Overflow, "Floating point overflow"},
        {-1, 1, 0, 1e-310, TFloatFaultKind::Overflow, "Floating point overflow"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "window " << row.X1 << ", " << row.X2 << ", " << row.Y1 << ", " << row.Y2);
        TView3D view = DefaultView();
        const TView3D before = view;
        TFloatFaultKind kind{};
        EXPECT_EQ(FaultOf([&] { view.SetWorldWindow(row.X1, row.X2, row.Y1, row.Y2); }, &kind), row.Message);
        EXPECT_EQ(kind, row.Kind);
        EXPECT_EQ(view.Mapping().ScaleX, before.Mapping().ScaleX);
        EXPECT_EQ(view.Mapping().ScaleY, before.Mapping().ScaleY);
        EXPECT_EQ(view.Mapping().OffsetX, before.Mapping().OffsetX);
        EXPECT_EQ(view.Mapping().OffsetY, before.Mapping().OffsetY);
    }
}

// A window of 0..10 on a 10 x 10 raster maps world units one to one: column = x, row = 10 - y.
TEST(WorldToPixel, AnExactHalfGoesToTheEvenNeighbour)
{
    // With this window, ScaleX 1 and OffsetX 0 make the column equal to x, and ScaleY 1 with
    // OffsetY 10 make the row 10 - y.
    TView3D view;
    view.SetImageSize(10, 10);
    view.SetWorldWindow(0, 10, 0, 10);
    ASSERT_EQ(view.Mapping().ScaleX, 1.0);
    ASSERT_EQ(view.Mapping().OffsetX, 0.0);
    ASSERT_EQ(view.Mapping().ScaleY, 1.0);
    ASSERT_EQ(view.Mapping().OffsetY, 10.0);
    const struct {
        double World;
        std::int32_t Column;
    } columns[] = {{300.5, 300}, {301.5, 302}, {-0.5, 0}, {-1.5, -2}, {300.49999999999994, 300}, {2147483647.4, 2147483647}};
    // Ties go to the even neighbour: 300.5 gives 300, 301.5 gives 302, -0.5 gives 0 and -1.5 gives
    // -2. 300.49999999999994 lies just below the half. 2147483647.4 gives the largest int32
    // column.
    for (const auto& row : columns) EXPECT_EQ(view.WorldToColumn(row.World), row.Column) << "x " << row.World;
    const struct {
        double World;
        std::int32_t Row;
    } rows[] = {{-290.5, 300}, {-291.5, 302}, {9.5, 0}, {10.5, 0}, {11.5, -2}};
    // With row = 10 - y: y -290.5 gives 300.5 and so 300; y 9.5 gives 0.5 and so 0; y 10.5 gives
    // -0.5 and so 0; y 11.5 gives -1.5 and so -2.
    for (const auto& row : rows) EXPECT_EQ(view.WorldToRow(row.World), row.Row) << "y " << row.World;
}

// Scale * x below is 1 + 2^-25 + 2^-30 + 2^-55: a double would drop the last bit and leave the
// sum on the exact half 300.5, which rounds to 300; in extended precision it is past the half.
TEST(WorldToPixel, GoesFromExtendedPrecisionStraightToAnInteger)
{
    // The fields are set directly, without SetWorldWindow. The offset is chosen so that the scaled
    // value plus the offset is 300.5 + 2^-55, just past the half, which rounds to 301.
    TPixelMapping mapping;
    mapping.ScaleX = 1 + 0x1p-25;
    mapping.OffsetX = 299.5 - 0x1p-25 - 0x1p-30;
    mapping.ScaleY = 1 + 0x1p-25;
    mapping.OffsetY = 299.5 - 0x1p-25 - 0x1p-30;
    EXPECT_EQ(mapping.Column(1 + 0x1p-30), 301);
    // The row runs against y, so the negated y yields the same sum and row 301.
    EXPECT_EQ(mapping.Row(-(1 + 0x1p-30)), 301);
}

TEST(WorldToPixel, APixelBeyondTheIntegerRangeIsAnInvalidOperation)
{
    // The unit window rounds 2147483647.5 to the even 2147483648, one past the int32 maximum.
    // -2147483649 is one below the minimum. A pixel that does not fit is an invalid operation, not
    // an overflow.
    const TView3D view = DefaultView();
    TView3D unit;
    unit.SetImageSize(10, 10);
    unit.SetWorldWindow(0, 10, 0, 10);
    const struct {
        const char* What;
        std::function<void()> Action;
    } rows[] = {
        {"column of x 1e300", [&] { view.WorldToColumn(1e300); }},
        {"column of x -1e300", [&] { view.WorldToColumn(-1e300); }},
        {"row of y 1e300", [&] { view.WorldToRow(1e300); }},
        {"row of y -1e300", [&] { view.WorldToRow(-1e300); }},
        {"column 2147483647.5", [&] { unit.WorldToColumn(2147483647.5); }},
        {"column -2147483649", [&] { unit.WorldToColumn(-2147483649.0); }},
    };
    for (const auto& row : rows) {
        TFloatFaultKind kind{};
        EXPECT_EQ(FaultOf(row.Action, &kind), "Invalid floating point operation") << row.What;
        EXPECT_EQ(kind, TFloatFaultKind::InvalidOperation) << row.What;
    }
}

// Each row checks u = I1 x + J1 y + K1 z. For the default projection: -0.6 * -2.5 + 1 * -2.5 + 0 =
// 1.5 - 2.5 = -1.
TEST(ProjectParallel, SumsLeftToRightInExtendedPrecision)
{
    const struct {
        const char* What;
        double I1, J1, K1;
        TSurfacePoint Point;
        double U;
    } rows[] = {
        {"default projection", -0.6, 1, 0, {-2.5, -2.5, 0}, -1.0},
        // 2^53 + 1 is exact in extended precision; a double sum would lose the 1.
        {"no double rounding of the sum", 1, 1, 1, {0x1p53, 1, -0x1p53}, 1.0},
        // 2^64 + 1 is a tie in extended precision and goes back to 2^64; summing x and z first would give 1.
        {"left to right", 1, 1, 1, {0x1p64, 1, -0x1p64}, 0.0},
        // (1 + 2^-30)(1 + 2^-25) has a last bit 2^-55 that a double product would drop.
        {"no double rounding of the first product", 1 + 0x1p-30, -1, 0, {1 + 0x1p-25, 1 + 0x1p-25 + 0x1p-30, 0}, 0x1p-55},
        {"no double rounding of the second product", -1, 1 + 0x1p-30, 0, {1 + 0x1p-25 + 0x1p-30, 1 + 0x1p-25, 0}, 0x1p-55},
        {"no double rounding of the third product", -1, 0, 1 + 0x1p-30, {1 + 0x1p-25 + 0x1p-30, 0, 1 + 0x1p-25}, 0x1p-55},
    };
    for (const auto& row : rows) {
        TView3D view;
        // The second projection row is given the same coefficients as the first, so V must equal U
        // and one expected value checks both.
        view.Projection.ProjI1 = view.Projection.ProjI2 = row.I1;
        view.Projection.ProjJ1 = view.Projection.ProjJ2 = row.J1;
        view.Projection.ProjK1 = view.Projection.ProjK2 = row.K1;
        const TPlanePoint plane = view.ProjectParallel(row.Point);
        EXPECT_EQ(plane.U, row.U) << row.What;
        EXPECT_EQ(plane.V, row.U) << row.What;
    }
}

TEST(ProjectParallel, ASumBeyondTheDoubleRangeIsAnOverflow)
{
    const struct {
        const char* What;
        TSurfacePoint Point;
        // Set changes one or two coefficients of a freshly constructed view; the others keep their
        // constructed values.
        void (*Set)(TView3D&);
    } rows[] = {
        {"u from ProjI1 * x", {1e300, 0, 0}, [](TView3D& v) { v.Projection.ProjI1 = 1e300; }},
        {"u from ProjK1 * z", {0, 0, -1e300}, [](TView3D& v) { v.Projection.ProjK1 = 1e300; }},
        {"v from ProjJ2 * y", {0, 1e300, 0}, [](TView3D& v) { v.Projection.ProjJ2 = 1e10; }},
        {"u from a sum of doubles", {1.5e308, 1.5e308, 0}, [](TView3D& v) { v.Projection.ProjI1 = v.Projection.ProjJ1 = 1; }},
    };
    for (const auto& row : rows) {
        TView3D view;
        row.Set(view);
        TFloatFaultKind kind{};
        EXPECT_EQ(FaultOf([&] { view.ProjectParallel(row.Point); }, &kind), "Floating point overflow") << row.What;
        EXPECT_EQ(kind, TFloatFaultKind::Overflow) << row.What;
    }
}

// The corners of the surface of exp(-x^2 - y^2) over -2.5..2.5, where the function is nearly 0.
TEST(ProjectParallel, TheDefaultPictureHasItsPointsWhereExpected)
{
    // exp(-12.5) is about 3.7e-6, too small to move a corner off its row.
    const double nearlyZero = std::exp(-12.5);
    const struct {
        TSurfacePoint Point;
        TPixelPoint Pixel;
    } rows[] = {
        {{0, 0, 1}, {300, 141}},
        {{-2.5, -2.5, nearlyZero}, {240, 87}},
        {{2.5, -2.5, nearlyZero}, {60, 413}},
        {{2.5, 2.5, nearlyZero}, {360, 413}},
        {{-2.5, 2.5, nearlyZero}, {540, 87}},
        {{0, 0, 0}, {300, 250}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "point " << row.Point.X << ", " << row.Point.Y << ", " << row.Point.Z);
        TView3D view = DefaultView();
        const TPlanePoint plane = view.ProjectParallel(row.Point);
        // The corner (-2.5, -2.5) projects to u -1 in the default projection row above, and 60 *
        // -1 + 300 gives column 240.
        EXPECT_EQ(view.WorldToColumn(plane.U), row.Pixel.Column);
        EXPECT_EQ(view.WorldToRow(plane.V), row.Pixel.Row);
        // A segment from a point to itself must set exactly the one pixel the mapping gives, in
        // the pen's bytes, blue first.
        view.DrawSegment3D(row.Point, row.Point, Pen.Red, Pen.Green, Pen.Blue);
        EXPECT_EQ(DrawnPixels(view.Image), (TPixelSet{{row.Pixel.Column, row.Pixel.Row}}));
    }
}

}  // namespace
