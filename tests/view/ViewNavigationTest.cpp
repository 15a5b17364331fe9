/*
 * Checks the view arithmetic behind turning, tilting, panning and zooming the plotted surface.
 * Turn and tilt tests read a TProjection as two rows, right (ProjI1, ProjJ1, ProjK1) and up
 * (ProjI2, ProjJ2, ProjK2), and check properties of those rows: a turn keeps k' bit for bit, a
 * tilt keeps the up row's length and its angle to the right row, zero angles give the input back
 * bit for bit, turn and tilt commute, and degenerate input stays finite. Window tests map pixels
 * to world points with WorldPointAt and back through MapThroughView, so zoom and pan are judged by
 * the pixel a world point lands on. Overflow and division by zero must arrive as
 * TFloatingPointFault, compared by message text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include "DefaultView.h"
#include "ViewPixelMapping.h"
#include "numeric/FloatingPointFault.h"
#include "view/ViewGeometry.h"
#include "view/ViewNavigation.h"

namespace surfplot {

// Gives gtest a readable form of a projection for failure messages and PrintToString traces; it
// sits in surfplot so argument-dependent lookup finds it for TProjection.
inline std::ostream& operator<<(std::ostream& out, const TProjection& p)
{
    return out << "i' = (" << p.ProjI1 << ", " << p.ProjI2 << "), j' = (" << p.ProjJ1 << ", " << p.ProjJ2
               << "), k' = (" << p.ProjK1 << ", " << p.ProjK2 << ")";
}

// The same for windows, printed as the x range and then the y range.
inline std::ostream& operator<<(std::ostream& out, const TWorldWindow& w)
{
    return out << "x " << w.WindowX1 << " .. " << w.WindowX2 << ", y " << w.WindowY1 << " .. " << w.WindowY2;
}

}  // namespace surfplot

using namespace surfplot;
using namespace surfplot::testing_view;

namespace {

// Pi at long double precision, matching the long double angles the tests pass in.
constexpr long double Pi = std::numbers::pi_v<long double>;

// The x-y plane seen edge-on: x towards the viewer, y to the right, z up.
const TProjection SideView{-0.6, 0, 1, 0, 0, 1};

// Compares bit patterns, so -0.0 and 0.0 differ; the bit-for-bit tests depend on this to catch a
// lost sign of zero.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool SameBits(const TProjection& a, const TProjection& b)
{
    return SameBits(a.ProjI1, b.ProjI1) && SameBits(a.ProjI2, b.ProjI2) && SameBits(a.ProjJ1, b.ProjJ1) &&
           SameBits(a.ProjJ2, b.ProjJ2) && SameBits(a.ProjK1, b.ProjK1) && SameBits(a.ProjK2, b.ProjK2);
}

bool SameBits(const TWorldWindow& a, const TWorldWindow& b)
{
    return SameBits(a.WindowX1, b.WindowX1) && SameBits(a.WindowX2, b.WindowX2) &&
           SameBits(a.WindowY1, b.WindowY1) && SameBits(a.WindowY2, b.WindowY2);
}

// True only if no component is infinite or NaN.
bool IsFinite(const TProjection& p)
{
    return std::isfinite(p.ProjI1) && std::isfinite(p.ProjI2) && std::isfinite(p.ProjJ1) &&
           std::isfinite(p.ProjJ2) && std::isfinite(p.ProjK1) && std::isfinite(p.ProjK2);
}

// The largest difference between two projections' components.
double Distance(const TProjection& a, const TProjection& b)
{
    return std::fmax(std::fmax(std::fmax(std::fabs(a.ProjI1 - b.ProjI1), std::fabs(a.ProjI2 - b.ProjI2)),
                               std::fmax(std::fabs(a.ProjJ1 - b.ProjJ1), std::fabs(a.ProjJ2 - b.ProjJ2))),
                     std::fmax(std::fabs(a.ProjK1 - b.ProjK1), std::fabs(a.ProjK2 - b.ProjK2)));
}

// The largest magnitude among a projection's components.
double Size(const TProjection& p)
{
    // The distance to the all-zero projection is the largest magnitude, used to scale tolerances:
    // for the "large" row it is 1e201, so 1e-15 * Size allows an error of 1e186, and for "small"
    // the bound shrinks to 1e-314.
    return Distance(p, TProjection{});
}

// The up row's length, and its dot product with the right row.
long double UpLength(const TProjection& p)
{
    // Squares are taken in long double; where that type has a wider range than double, the "large"
    // row's squares near 1e402 stay finite.
    return std::sqrt(static_cast<long double>(p.ProjI2) * p.ProjI2 + static_cast<long double>(p.ProjJ2) * p.ProjJ2 +
                     static_cast<long double>(p.ProjK2) * p.ProjK2);
}

// Zero when the two rows are perpendicular; divided by both lengths it gives the cosine of the
// angle between them.
long double RowsDot(const TProjection& p)
{
    return static_cast<long double>(p.ProjI1) * p.ProjI2 + static_cast<long double>(p.ProjJ1) * p.ProjJ2 +
           static_cast<long double>(p.ProjK1) * p.ProjK2;
}

// The kind of fault `action` raises, if any.
std::string FaultOf(const std::function<void()>& action)
{
    // Any other exception is not caught and fails the test on its own.
    try {
        action();
    } catch (const TFloatingPointFault& fault) {
        return fault.what();
    }
    return "no fault";
}

// Matched against fault.what() by exact text, so a change of wording in the fault's message breaks
// these tests.
const std::string Overflow = "Floating point overflow";
const std::string DivisionByZero = "Floating point division by zero";

// A projection with a name for SCOPED_TRACE.
struct TNamedProjection {
    const char* Name;
    TProjection Projection;
};

// Projections of a picture people draw: rows neither zero nor parallel.
const TNamedProjection OrdinaryProjections[] = {
    {"start-up", DefaultProjection},
    {"side view", SideView},
    {"top view", {1, 0, 0, 1, 0, 0}},
    {"isometric", {-0.866, -0.5, 0.866, -0.5, 0, 1}},
    {"skewed", {0.3, -2.5, -1.7, 0.2, 4, 0.9}},
    {"large", {-6e200, -6e200, 1e201, 0, 0, 1e201}},
    {"small", {-6e-300, -6e-300, 1e-299, 0, 0, 1e-299}},
};

// Everything the fields can hold, degenerate pictures included.
const TNamedProjection AwkwardProjections[] = {
    {"all zero", {0, 0, 0, 0, 0, 0}},
    {"negative zeros", {-0.0, -0.0, -0.0, -0.0, -0.0, -0.0}},
    {"second components zero", {-0.6, 0, 1, 0, 0, 0}},
    {"first components zero", {0, -0.6, 0, 0, 0, 1}},
    {"first components zero, up along z", {0, 0, 0, 0, 0, 1}},
    {"i' parallel to j'", {1, 2, 2, 4, 0, 0}},
    {"rows equal", {1, 1, 2, 2, 3, 3}},
    {"rows opposite", {1, -1, 2, -2, 3, -3}},
    {"rows almost parallel", {1, 1, 2, 2, 3, 3.0000000000000004}},
    {"right row along z", {0, 1, 0, 0, 1, 0}},
    {"side view, only k'", {0, 0, 0, 0, 0, 1}},
    {"huge", {1e300, -1e300, 1e300, 1e300, -1e300, 1e300}},
    {"tiny", {5e-324, -5e-324, 1e-310, 5e-324, 0, 1e-320}},
    {"huge and tiny", {1e300, 5e-324, -1e-300, 1e300, 2, -3}},
    {"hugely unequal rows", {1e-300, 1, 0, 1, 0, 1e300}},
    {"the largest double once", {DBL_MAX, 0, 0, 0, 0, 1}},
    {"start-up", DefaultProjection},
};

// Angles tried on every awkward row: one key step either way, an angle far below the rounding of
// 1, quarter and half turns, 3 radians, and -100 radians, many turns round.
const long double AwkwardAngles[] = {KeyStepAngle, -KeyStepAngle, 1e-20L, Pi / 2, -Pi / 2, Pi, 3.0L, -100.0L};

// A turn by angle a must map i' to c i' + s j' and j' to -s i' + c j', component by component,
// while k' stays bit for bit.
TEST(TurnProjection, KeepsKAndTurnsIAndJByTheAngle)
{
    for (const TNamedProjection& row : OrdinaryProjections) {
        for (const long double angle : {KeyStepAngle, -0.3L, Pi / 2, 2.5L}) {
            SCOPED_TRACE(std::string(row.Name) + ", angle " + std::to_string(static_cast<double>(angle)));
            const TProjection& p = row.Projection;
            const TProjection turned = TurnProjection(p, angle);
            EXPECT_TRUE(SameBits(turned.ProjK1, p.ProjK1) && SameBits(turned.ProjK2, p.ProjK2)) << turned;
            const double c = std::cos(static_cast<double>(angle));
            const double s = std::sin(static_cast<double>(angle));
            // Relative tolerance: each row is checked against its own largest component, so
            // "small" at 1e-299 is not passed by an absolute bound.
            const double tolerance = 1e-15 * Size(p);
            EXPECT_NEAR(turned.ProjI1, c * p.ProjI1 + s * p.ProjJ1, tolerance);
            EXPECT_NEAR(turned.ProjI2, c * p.ProjI2 + s * p.ProjJ2, tolerance);
            EXPECT_NEAR(turned.ProjJ1, -s * p.ProjI1 + c * p.ProjJ1, tolerance);
            EXPECT_NEAR(turned.ProjJ2, -s * p.ProjI2 + c * p.ProjJ2, tolerance);
        }
    }
}

// The front point's picture column, ProjI1 of the start-up view, grows for a positive angle and
// shrinks for a negative one; a drag of 10 pixels to the right gives a positive angle, so dragging
// right turns the same way as a positive angle.
TEST(TurnProjection, APositiveAngleCarriesTheFrontOfTheStartUpSurfaceToTheRight)
{
    // The front point (1, 0, 0) is drawn at i'.
    EXPECT_GT(TurnProjection(DefaultProjection, KeyStepAngle).ProjI1, DefaultProjection.ProjI1);
    EXPECT_LT(TurnProjection(DefaultProjection, -KeyStepAngle).ProjI1, DefaultProjection.ProjI1);
    EXPECT_GT(DragTurnAngle(10, PictureWidth), 0.0L);
}

// 72 steps of 5 degrees (the degrees are checked in DragAngles) make a full circle, so the start
// comes back within the rounding of 72 calls.
TEST(TurnProjection, SeventyTwoKeyStepsTurnFullCircle)
{
    TProjection p = DefaultProjection;
    for (int step = 0; step < 72; ++step) p = TurnProjection(p, KeyStepAngle);
    EXPECT_LT(Distance(p, DefaultProjection), 1e-14) << p;
}

TEST(TiltProjection, ASideViewTiltsToAViewFromAboveOrBelow)
{
    // The base plane's picture has area |i' x j'|, zero when seen edge-on.
    const auto baseArea = [](const TProjection& p) { return std::fabs(p.ProjI1 * p.ProjJ2 - p.ProjI2 * p.ProjJ1); };
    // SideView draws x at (-0.6, 0) and y at (1, 0), both on the horizontal line, so the base
    // plane's picture starts with no area.
    ASSERT_EQ(baseArea(SideView), 0.0);

    // Tilting by 45 degrees opens the base plane: x's picture gains a negative second component,
    // and the z axis shortens but keeps pointing up.
    const TProjection above = TiltProjection(SideView, Pi / 4);
    EXPECT_GT(baseArea(above), 0.1) << above;
    EXPECT_LT(above.ProjI2, 0.0) << "the near x axis goes down: " << above;
    EXPECT_GT(above.ProjK2, 0.0) << above;
    EXPECT_LT(above.ProjK2, SideView.ProjK2) << above;

    // The opposite tilt looks from below: x's second component turns positive.
    const TProjection below = TiltProjection(SideView, -Pi / 4);
    EXPECT_GT(baseArea(below), 0.1) << below;
    EXPECT_GT(below.ProjI2, 0.0) << below;

    // A quarter turn from the side looks straight down: the z axis shrinks to a point.
    const TProjection top = TiltProjection(SideView, Pi / 2);
    // Near zero rather than exactly zero, since Pi / 2 is rounded.
    EXPECT_NEAR(top.ProjK2, 0.0, 1e-15) << top;
    EXPECT_GT(baseArea(top), 0.5) << top;
}

TEST(TiltProjection, SmallTiltsOfTheStartUpViewMoveKAsExpected)
{
    // Tilting the top towards the viewer shows more of the base plane and less of the z axis.
    const TProjection towards = TiltProjection(DefaultProjection, KeyStepAngle);
    EXPECT_LT(towards.ProjK2, DefaultProjection.ProjK2) << towards;
    EXPECT_LT(towards.ProjI2, DefaultProjection.ProjI2) << towards;
    const TProjection away = TiltProjection(DefaultProjection, -KeyStepAngle);
    EXPECT_GT(away.ProjK2, DefaultProjection.ProjK2) << away;
    EXPECT_GT(away.ProjI2, DefaultProjection.ProjI2) << away;
    for (const TProjection& p : {towards, away}) {
        // Points keep their picture columns: the first components stay bit for bit.
        EXPECT_TRUE(SameBits(p.ProjI1, -0.6) && SameBits(p.ProjJ1, 1.0) && SameBits(p.ProjK1, 0.0)) << p;
        // A 5-degree step moves no component by 0.1 or more.
        EXPECT_LT(Distance(p, DefaultProjection), 0.1) << p;
    }
    // Dragging down tilts the top towards the viewer.
    EXPECT_GT(DragTiltAngle(10, PictureHeight), 0.0L);
}

// For every ordinary row and angle, including 2 radians, the up row's length and its cosine with
// the right row must each match the start to 1e-15.
TEST(TiltProjection, KeepsTheUpRowsLengthAndItsAngleToTheRightRow)
{
    for (const TNamedProjection& row : OrdinaryProjections) {
        for (const long double angle : {KeyStepAngle, -1.0L, 2.0L}) {
            SCOPED_TRACE(std::string(row.Name) + ", angle " + std::to_string(static_cast<double>(angle)));
            const TProjection tilted = TiltProjection(row.Projection, angle);
            const long double length = UpLength(row.Projection);
            EXPECT_NEAR(UpLength(tilted) / length, 1.0L, 1e-15L);
            const TProjection& p = row.Projection;
            // Passing a projection whose two rows are both the right row makes RowsDot give that
            // row's squared length.
            const long double rightLength = std::sqrt(RowsDot({p.ProjI1, p.ProjI1, p.ProjJ1, p.ProjJ1, p.ProjK1, p.ProjK1}));
            EXPECT_NEAR(RowsDot(tilted) / (length * rightLength), RowsDot(row.Projection) / (length * rightLength),
                        1e-15L);
        }
    }
}

// Tilting by a and then -a must return within 1e-14 of the largest component, 3 radians included,
// nearly a half turn.
TEST(TiltProjection, TiltingBackComesBack)
{
    for (const TNamedProjection& row : OrdinaryProjections) {
        for (const long double angle : {KeyStepAngle, -0.4L, 1.5L, 3.0L}) {
            SCOPED_TRACE(std::string(row.Name) + ", angle " + std::to_string(static_cast<double>(angle)));
            const TProjection there = TiltProjection(row.Projection, angle);
            const TProjection back = TiltProjection(there, -angle);
            EXPECT_LT(Distance(back, row.Projection), 1e-14 * Size(row.Projection)) << back;
        }
    }
}

// No row may raise a fault or give an infinity or NaN, even rows near 1e300 or DBL_MAX whose
// squares overflow double.
TEST(TiltProjection, AwkwardProjectionsStayFinite)
{
    for (const TNamedProjection& row : AwkwardProjections) {
        for (const long double angle : AwkwardAngles) {
            SCOPED_TRACE(std::string(row.Name) + ", angle " + std::to_string(static_cast<double>(angle)));
            TProjection tilted;
            EXPECT_NO_THROW(tilted = TiltProjection(row.Projection, angle));
            EXPECT_TRUE(IsFinite(tilted)) << tilted;
            // The combined call is checked with opposite turn and tilt, so both angles act on the
            // same awkward rows.
            EXPECT_NO_THROW(tilted = TurnAndTiltProjection(row.Projection, angle, -angle));
            EXPECT_TRUE(IsFinite(tilted)) << tilted;
        }
    }
}

TEST(TiltProjection, APictureFlatAsALineCanBeTiltedOpen)
{
    // With no up row across the right row, a tilt grows one, so that the user gets a picture back.
    const TNamedProjection rows[] = {
        {"second components zero", {-0.6, 0, 1, 0, 0, 0}},
        {"rows equal", {1, 1, 2, 2, 3, 3}},
        {"rows opposite", {1, -1, 2, -2, 3, -3}},
        {"right row along z", {0, 0, 0, 0, 1, 0}},
    };
    for (const TNamedProjection& row : rows) {
        SCOPED_TRACE(row.Name);
        // One key step of tilt on each picture that is flat as a line.
        const TProjection tilted = TiltProjection(row.Projection, KeyStepAngle);
        // The sine of the angle between the rows: 0 for a flat picture.
        const long double rightLength = std::sqrt(static_cast<long double>(tilted.ProjI1) * tilted.ProjI1 +
                                                  static_cast<long double>(tilted.ProjJ1) * tilted.ProjJ1 +
                                                  static_cast<long double>(tilted.ProjK1) * tilted.ProjK1);
        const long double cosine = RowsDot(tilted) / (rightLength * UpLength(tilted));
        // The sine of the angle between the rows must exceed 0.05, an opening of about 3 degrees
        // after a 5-degree step.
        EXPECT_GT(std::sqrt(1 - cosine * cosine), 0.05L) << tilted;
    }
    // The z axis comes up for a positive angle.
    EXPECT_GT(TiltProjection({-0.6, 0, 1, 0, 0, 0}, KeyStepAngle).ProjK2, 0.0);
    // With both rows zero the up row grows to length sin a: the picture is a line, but a tilt
    // still changes it.
    EXPECT_NEAR(UpLength(TiltProjection({}, KeyStepAngle)), std::sin(KeyStepAngle), 1e-18L);
}

TEST(TurnAndTilt, ResultsBeyondTheDoubleRangeOverflow)
{
    const TProjection huge{DBL_MAX, 0, DBL_MAX, 0, 0, 1};
    // A 45-degree turn of i' = (DBL_MAX, 0) and j' = (DBL_MAX, 0) gives first components near 1.41
    // * DBL_MAX, so an Overflow fault is expected instead of an infinity.
    EXPECT_EQ(FaultOf([&] { TurnProjection(huge, Pi / 4); }), Overflow);
    // The up row (DBL_MAX, DBL_MAX, 0) turns about z, through (0, sqrt 2 DBL_MAX, 0).
    const TProjection hugeUp{0, DBL_MAX, 0, DBL_MAX, 1, 0};
    EXPECT_EQ(FaultOf([&] { TiltProjection(hugeUp, Pi / 4); }), Overflow);
    EXPECT_EQ(FaultOf([&] { TiltProjection(hugeUp, -Pi / 4); }), Overflow);
}

// Every zero angle, -0.0 and the zero drag angles included, must give the input bit for bit; for
// example -0.0 * 1 + 0 * 1 is +0.0, so even multiplying by cos 0 and adding sin 0 times another
// component could flip a zero's sign.
TEST(TurnAndTilt, AngleZeroGivesTheStartBitForBit)
{
    const TProjection negativeZeros{-0.0, -0.0, -0.0, 1, -0.0, 3};
    for (const TProjection& p : {DefaultProjection, negativeZeros, TProjection{}, TProjection{1e300, 5e-324, -1, 2, 3, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(p));
        EXPECT_TRUE(SameBits(TurnProjection(p, 0.0L), p));
        EXPECT_TRUE(SameBits(TiltProjection(p, 0.0L), p));
        EXPECT_TRUE(SameBits(TurnAndTiltProjection(p, 0.0L, 0.0L), p));
        EXPECT_TRUE(SameBits(TurnAndTiltProjection(p, -0.0L, 0.0L), p));
        EXPECT_TRUE(SameBits(TurnAndTiltProjection(p, DragTurnAngle(0, 600), DragTiltAngle(0, 500)), p));
    }
}

// With one angle zero the combined call must give exactly the single call's bits, not merely a
// close value.
TEST(TurnAndTilt, OneAngleAloneIsTurnOrTilt)
{
    for (const TNamedProjection& row : OrdinaryProjections) {
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(SameBits(TurnAndTiltProjection(row.Projection, 0.7L, 0.0L), TurnProjection(row.Projection, 0.7L)));
        EXPECT_TRUE(SameBits(TurnAndTiltProjection(row.Projection, 0.0L, 0.7L), TiltProjection(row.Projection, 0.7L)));
    }
}

// The combined call must agree with either order of the two single calls within 1e-14 of the
// largest component.
TEST(TurnAndTilt, TurningAndTiltingCommute)
{
    for (const TNamedProjection& row : OrdinaryProjections) {
        for (const auto& [turn, tilt] : {std::pair{0.5L, 0.3L}, std::pair{-2.0L, 1.2L}, std::pair{KeyStepAngle, -KeyStepAngle}}) {
            SCOPED_TRACE(std::string(row.Name) + ", turn " + std::to_string(static_cast<double>(turn)) + ", tilt " +
                         std::to_string(static_cast<double>(tilt)));
            const TProjection both = TurnAndTiltProjection(row.Projection, turn, tilt);
            const double tolerance = 1e-14 * Size(row.Projection);
            EXPECT_LT(Distance(both, TiltProjection(TurnProjection(row.Projection, turn), tilt)), tolerance);
            EXPECT_LT(Distance(both, TurnProjection(TiltProjection(row.Projection, tilt), turn)), tolerance);
        }
    }
}

// A drag of Offset pixels across a picture Size pixels wide or high, and the angle expected for
// it.
struct TDragAngleCase {
    int Offset;
    int Size;
    long double Angle;
};

// The rows give offset / size * pi: 600 of 600 is pi, -150 of 600 is -pi/4, and 1200 of 600 goes
// on to 2 pi with no clamping, while a size of 0 or -1 gives 0.
TEST(DragAngles, HalfATurnAcrossThePicture)
{
    const TDragAngleCase turns[] = {
        {600, 600, Pi}, {300, 600, Pi / 2}, {-150, 600, -Pi / 4}, {0, 600, 0}, {1200, 600, 2 * Pi}, {5, 0, 0},
    };
    for (const TDragAngleCase& row : turns) {
        EXPECT_NEAR(DragTurnAngle(row.Offset, row.Size), row.Angle, 1e-18L) << row.Offset << " of " << row.Size;
    }
    const TDragAngleCase tilts[] = {{500, 500, Pi}, {-250, 500, -Pi / 2}, {0, 500, 0}, {5, -1, 0}};
    for (const TDragAngleCase& row : tilts) {
        EXPECT_NEAR(DragTiltAngle(row.Offset, row.Size), row.Angle, 1e-18L) << row.Offset << " of " << row.Size;
    }
    // KeyStepAngle is 5 degrees, in radians.
    EXPECT_NEAR(KeyStepAngle * 180 / Pi, 5.0L, 1e-18L);
}

// Windows to map through, with mirrored and far-off ones.
const TWorldWindow Windows[] = {
    DefaultWindow,
    {5, -5, 2.3, -2.3},
    {-5, 5, 2.3, -2.3},
    {1e6, 1e6 + 3, -1e-3, 2e-3},
    {-1e250, 3e250, -7e249, 1e250},
    {0.1, 0.7, 0.2, 0.3},
};

// In a 600 x 500 picture of DefaultWindow, column 0 is U = -5 and column 600 is U = 5, row 0 is V
// = 2.3 and rows run downwards; pixels outside the picture extrapolate, as column -60 gives -6 and
// row 750 gives -4.6.
TEST(WorldPointAt, IsTheInverseOfThePixelMapping)
{
    const struct {
        long double Column, Row;
        double U, V;
    } rows[] = {{0, 0, -5, 2.3}, {600, 500, 5, -2.3}, {300, 250, 0, 0}, {360, 0, 1, 2.3}, {-60, 750, -6, -4.6}};
    for (const auto& row : rows) {
        const TPlanePoint point = WorldPointAt(DefaultWindow, 600, 500, row.Column, row.Row);
        EXPECT_DOUBLE_EQ(point.U, row.U) << row.Column;
        EXPECT_DOUBLE_EQ(point.V, row.V) << row.Row;
    }

    // A grid reaching 20 columns and 10 rows outside the picture must map back to the same integer
    // pixel and within 1e-6 of it, in mirrored and far-off windows too.
    for (const TWorldWindow& window : Windows) {
        SCOPED_TRACE(::testing::PrintToString(window));
        for (int column = -20; column <= 620; column += 17) {
            for (int row = -10; row <= 510; row += 13) {
                const TPlanePoint point = WorldPointAt(window, 600, 500, column, row);
                const TMappedPoint mapped = MapThroughView(600, 500, window.WindowX1, window.WindowX2,
                                                           window.WindowY1, window.WindowY2, point.U, point.V);
                ASSERT_EQ(mapped.Column, column);
                ASSERT_EQ(mapped.Row, row);
                ASSERT_NEAR(mapped.ExactColumn, column, 1e-6L);
                ASSERT_NEAR(mapped.ExactRow, row, 1e-6L);
            }
        }
    }
}

TEST(WorldPointAt, ASizeOfZeroFaults)
{
    // A width or height of 0 must raise DivisionByZero rather than return infinities.
    EXPECT_EQ(FaultOf([] { WorldPointAt(DefaultWindow, 0, 500, 1, 1); }), DivisionByZero);
    EXPECT_EQ(FaultOf([] { WorldPointAt(DefaultWindow, 600, 0, 1, 1); }), DivisionByZero);
}

// A few roundings of window edges e1, e2, as pixels of a picture `size` pixels across.
long double EdgeRoundingInPixels(double e1, double e2, int size)
{
    // Allowance in pixels: 2^-50 times the edges' magnitude over the window's width, times the
    // picture size; for 1e6 .. 1e6 + 3 and 600 pixels that is about 2^-50 * 2e6 * 600 / 3, near
    // 3.6e-7, while the 1e-9 floor covers windows near zero.
    const long double edges = std::fabs(e1) + std::fabs(e2);
    return 1e-9L + 0x1p-50L * edges * size / std::fabs(static_cast<long double>(e2) - e1);
}

TEST(ZoomWindowAbout, TheFixedPointKeepsItsPixel)
{
    for (const TWorldWindow& window : Windows) {
        for (const long double factor : {WheelZoomFactor, 1 / WheelZoomFactor, ZoomFactorForNotches(3),
                                         ZoomFactorForNotches(-2.5L), 1000.0L}) {
            SCOPED_TRACE(::testing::PrintToString(window) + ", factor " + std::to_string(static_cast<double>(factor)));
            for (const auto& [column, row] : {std::pair{0, 0}, std::pair{300, 250}, std::pair{17, 480},
                                              std::pair{598, 3}, std::pair{-40, 700}}) {
                // The world point under this pixel is held fixed while zooming, for pixels outside
                // the picture such as (-40, 700) as well.
                const TPlanePoint fixed = WorldPointAt(window, 600, 500, column, row);
                const TWorldWindow zoomed = ZoomWindowAbout(window, fixed, factor);
                const TMappedPoint mapped = MapThroughView(600, 500, zoomed.WindowX1, zoomed.WindowX2,
                                                           zoomed.WindowY1, zoomed.WindowY2, fixed.U, fixed.V);
                EXPECT_EQ(mapped.Column, column);
                EXPECT_EQ(mapped.Row, row);
                // Off by no more than the rounding of the new edges, in pixels.
                EXPECT_NEAR(mapped.ExactColumn, column, EdgeRoundingInPixels(zoomed.WindowX1, zoomed.WindowX2, 600));
                EXPECT_NEAR(mapped.ExactRow, row, EdgeRoundingInPixels(zoomed.WindowY1, zoomed.WindowY2, 500));
                // The window narrows by the factor, up to the rounding of its edges.
                const long double width = static_cast<long double>(window.WindowX2) - window.WindowX1;
                const long double zoomedWidth = static_cast<long double>(zoomed.WindowX2) - zoomed.WindowX1;
                const long double edgeRounding = 0x1p-52L * (std::fabs(zoomed.WindowX1) + std::fabs(zoomed.WindowX2));
                // The width must be the old width over the factor: factor 1000 on DefaultWindow's
                // width of 10 gives 0.01.
                EXPECT_NEAR(zoomedWidth, width / factor, edgeRounding);
            }
        }
    }
}

TEST(ZoomWindowAbout, AReversedWindowZoomsMirrorWise)
{
    const TWorldWindow reversed{5, -5, 2.3, -2.3};
    for (const long double factor : {WheelZoomFactor, 0.3L, 7.0L}) {
        const TWorldWindow zoomed = ZoomWindowAbout(reversed, {1.5, -0.7}, factor);
        const TWorldWindow mirror = ZoomWindowAbout(DefaultWindow, {-1.5, 0.7}, factor);
        // Zooming the reversed window about (1.5, -0.7) must equal, bit for bit, DefaultWindow
        // zoomed about the mirrored point (-1.5, 0.7) with every edge negated.
        EXPECT_TRUE(SameBits(zoomed, {-mirror.WindowX1, -mirror.WindowX2, -mirror.WindowY1, -mirror.WindowY2}))
            << zoomed << " against " << mirror;
    }
}

TEST(ZoomWindowAbout, FactorOneGivesTheWindowBitForBit)
{
    const TWorldWindow window{-0.0, 0.1, -2.3, 1e300};
    // Factor 1, and zero notches, must keep every edge bit for bit, -0.0 and 1e300 included.
    EXPECT_TRUE(SameBits(ZoomWindowAbout(window, {0.3, 0.7}, 1.0L), window));
    EXPECT_TRUE(SameBits(ZoomWindowAbout(window, {0.3, 0.7}, ZoomFactorForNotches(0)), window));
}

TEST(ZoomWindowAbout, AVanishingOrOverflowingWindowFaults)
{
    const struct {
        const char* Name;
        TWorldWindow Window;
        TPlanePoint Fixed;
        // Edges that would round onto one value raise DivisionByZero; at 1e16 doubles are 2 apart,
        // so zooming 1e16 .. 1e16 + 4 by 10 asks for a width of 0.4 and both edges round together.
        // Edges pushed past the double range, and a factor of 0, raise Overflow.
        long double Factor;
        std::string Fault;
    } rows[] = {
        {"zoomed into one double", DefaultWindow, {0.3, 0.1}, 1e300L, DivisionByZero},
        {"an infinite factor", DefaultWindow, {0.3, 0.1}, std::numeric_limits<long double>::infinity(), DivisionByZero},
        {"narrower than two doubles", {1e16, 1e16 + 4, 0, 1}, {1e16 + 2, 0.5}, 10.0L, DivisionByZero},
        {"zoomed out beyond the range", {-1e308, 1e308, -1, 1}, {0, 0}, 0.1L, Overflow},
        {"a factor of 0", DefaultWindow, {0.3, 0.1}, 0.0L, Overflow},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FaultOf([&] { ZoomWindowAbout(row.Window, row.Fixed, row.Factor); }), row.Fault) << row.Name;
    }
}

TEST(ZoomFactorForNotches, PowersOfTheWheelFactor)
{
    // One notch multiplies by 1.25, so two give 1.5625 and -1 gives 0.8, which is checked only to
    // within rounding because 0.8 is not exact in binary.
    EXPECT_EQ(ZoomFactorForNotches(0), 1.0L);
    EXPECT_EQ(ZoomFactorForNotches(1), 1.25L);
    EXPECT_EQ(ZoomFactorForNotches(2), 1.5625L);
    EXPECT_NEAR(ZoomFactorForNotches(-1), 0.8L, 1e-18L);
    // Two half notches of a touchpad make one notch.
    EXPECT_NEAR(ZoomFactorForNotches(0.5L) * ZoomFactorForNotches(0.5L), 1.25L, 1e-18L);
    // Wheel deltas count in fractions of WheelNotchDelta; the expected sqrt(1.25) makes 60 units
    // half a notch.
    EXPECT_NEAR(ZoomFactorForNotches(60.0L / WheelNotchDelta), std::sqrt(1.25L), 1e-18L);
}

TEST(PanWindow, ThePictureFollowsThePointerByWholePixels)
{
    const TWorldWindow windows[] = {DefaultWindow, {5, -5, 2.3, -2.3}, {-5, 5, 2.3, -2.3}};
    for (const TWorldWindow& window : windows) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{7, -3}, std::pair{-250, 120},
                                     std::pair{600, 500}, std::pair{-1234, 987}}) {
            SCOPED_TRACE(::testing::PrintToString(window) + ", offset " + std::to_string(dx) + ", " + std::to_string(dy));
            // Every world point must land exactly dx columns and dy rows from its old pixel, in
            // mirrored windows and for offsets larger than the picture.
            const TWorldWindow panned = PanWindow(window, 600, 500, dx, dy);
            for (int column = 0; column <= 600; column += 37) {
                for (int row = 0; row <= 500; row += 29) {
                    const TPlanePoint point = WorldPointAt(window, 600, 500, column, row);
                    const TMappedPoint mapped = MapThroughView(600, 500, panned.WindowX1, panned.WindowX2,
                                                               panned.WindowY1, panned.WindowY2, point.U, point.V);
                    ASSERT_EQ(mapped.Column, column + dx) << "world " << point.U;
                    ASSERT_EQ(mapped.Row, row + dy) << "world " << point.V;
                }
            }
        }
    }
}

TEST(PanWindow, NoOffsetKeepsTheEdgesBitForBit)
{
    const TWorldWindow window{-0.0, 0.1, -2.3, -0.0};
    EXPECT_TRUE(SameBits(PanWindow(window, 600, 500, 0, 0), window));
    // A pan of 9 rows leaves the x edges untouched, and a pan of 9 columns the y edges, -0.0
    // included.
    const TWorldWindow across = PanWindow(window, 600, 500, 0, 9);
    EXPECT_TRUE(SameBits(across.WindowX1, -0.0) && SameBits(across.WindowX2, 0.1)) << across;
    const TWorldWindow down = PanWindow(window, 600, 500, 9, 0);
    EXPECT_TRUE(SameBits(down.WindowY1, -2.3) && SameBits(down.WindowY2, -0.0)) << down;
}

TEST(PanWindow, ExtremeWindowsFault)
{
    // 2^53 - 1 .. 2^53 moved one world unit right: 2^53 + 1 rounds to 2^53 and the edges meet.
    const TWorldWindow narrow{9007199254740991.0, 9007199254740992.0, 0, 1};
    // -600 pixels is the whole width, one world unit in this window.
    EXPECT_EQ(FaultOf([&] { PanWindow(narrow, 600, 500, -600, 0); }), DivisionByZero);
    // The width, 2.7e308, is beyond DBL_MAX, near 1.8e308, so the pan overflows.
    EXPECT_EQ(FaultOf([] { PanWindow({-1e308, 1.7e308, 0, 1}, 600, 500, -600, 0); }), Overflow);
    // A picture width of 0 faults as it does in WorldPointAt.
    EXPECT_EQ(FaultOf([] { PanWindow(DefaultWindow, 0, 500, 1, 1); }), DivisionByZero);
}

}  // namespace
