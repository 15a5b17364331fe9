// Turning and tilting a view by its direction alone: the axes keep their scales.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "DefaultView.h"
#include "numeric/FloatingPointFault.h"
#include "view/ChosenView.h"
#include "view/TurnedView.h"
#include "view/ViewNavigation.h"

using namespace surfplot;
using namespace surfplot::testing_view;

namespace {

bool SameBits(const TProjection& a, const TProjection& b)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return bits(a.ProjI1) == bits(b.ProjI1) && bits(a.ProjI2) == bits(b.ProjI2) && bits(a.ProjJ1) == bits(b.ProjJ1) &&
           bits(a.ProjJ2) == bits(b.ProjJ2) && bits(a.ProjK1) == bits(b.ProjK1) && bits(a.ProjK2) == bits(b.ProjK2);
}

std::string Shown(const TProjection& p)
{
    return "i' = (" + std::to_string(p.ProjI1) + ", " + std::to_string(p.ProjI2) + "), j' = (" +
           std::to_string(p.ProjJ1) + ", " + std::to_string(p.ProjJ2) + "), k' = (" + std::to_string(p.ProjK1) +
           ", " + std::to_string(p.ProjK2) + ")";
}

double Distance(const TProjection& a, const TProjection& b)
{
    return std::fmax(std::fmax(std::fmax(std::fabs(a.ProjI1 - b.ProjI1), std::fabs(a.ProjI2 - b.ProjI2)),
                               std::fmax(std::fabs(a.ProjJ1 - b.ProjJ1), std::fabs(a.ProjJ2 - b.ProjJ2))),
                     std::fmax(std::fabs(a.ProjK1 - b.ProjK1), std::fabs(a.ProjK2 - b.ProjK2)));
}

// What --view=AZ,EL --z-scale=S puts in the fields.
TProjection CommandLineView(long double azimuth, long double elevation, long double heightScale)
{
    return ScaledHeights(ProjectionSeenFrom(azimuth, elevation), heightScale);
}

constexpr TTurnAngle None{};
constexpr TTurnAngle Back{-KeyStep.Share, KeyStep.Parts};

// `presses` key presses: positive Right (turn) or Up (tilt), negative Left or Down.
TTurnAngle Presses(int presses) { return {static_cast<long double>(presses), KeyStep.Parts}; }

struct TPressCase {
    long double Azimuth;
    long double Elevation;
    long double HeightScale;
    int Turns;  // Right presses, Left when negative: the azimuth goes down 5 degrees a press
    int Tilts;  // Up presses, Down when negative: the elevation goes up 5 degrees a press
};

const TPressCase PressCases[] = {
    {30, 30, 1.88, 0, 1},     {30, 30, 1.88, 0, -6},  {30, 30, 1.88, 0, 12}, {30, 30, 2.26, 3, 0},
    {30, 25, 2.26, -2, 2},    {0, 0, 1, 0, 1},        {-45, 60, 0.1, 5, -3}, {120, -30, 1e-6, 1, 1},
    {35, 25, 2.5, -72, -4},   {0, 90, 3, 0, -1},      {10, 85, 7, 0, 2},     {200, 10, 1e6, 1, 0},
    {30.5, 29.75, 1.5, 0, 1}, {360, -90, 2, 0, 3},
};

// From a view the caller knows, n presses give exactly the view of the angles moved by 5n degrees.
TEST(TurnedView, PressesFromAKnownViewGiveTheCommandLineViewOfTheNewAngles)
{
    for (const TPressCase& row : PressCases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(row.Azimuth)) + "," +
                     std::to_string(static_cast<double>(row.Elevation)) + " z x " +
                     std::to_string(static_cast<double>(row.HeightScale)) + ", turns " + std::to_string(row.Turns) +
                     ", tilts " + std::to_string(row.Tilts));
        const TTurnedView view{row.Azimuth, row.Elevation, {1, 1, row.HeightScale}};
        const TProjection start = CommandLineView(row.Azimuth, row.Elevation, row.HeightScale);
        ASSERT_TRUE(GivesProjection(view, start)) << Shown(ProjectionOf(view));

        // One call for all the presses, and one call a press, land on the same bits.
        const TTurnedProjection atOnce = TurnAndTilt(start, view, Presses(row.Turns), Presses(row.Tilts));
        TTurnedProjection stepped{start, view};
        for (int n = 0; n < std::abs(row.Turns); ++n) {
            stepped = TurnAndTilt(stepped.Projection, stepped.View, row.Turns > 0 ? KeyStep : Back, None);
        }
        for (int n = 0; n < std::abs(row.Tilts); ++n) {
            stepped = TurnAndTilt(stepped.Projection, stepped.View, None, row.Tilts > 0 ? KeyStep : Back);
        }
        const TProjection expected =
            CommandLineView(row.Azimuth - 5.0L * row.Turns, row.Elevation + 5.0L * row.Tilts, row.HeightScale);
        EXPECT_TRUE(SameBits(atOnce.Projection, expected)) << Shown(atOnce.Projection) << " for " << Shown(expected);
        EXPECT_TRUE(SameBits(stepped.Projection, expected)) << Shown(stepped.Projection);
        ASSERT_TRUE(stepped.View.has_value());
        EXPECT_TRUE(GivesProjection(*stepped.View, stepped.Projection));
    }
}

// Read from the fields alone, a view is found again, and presses land within rounding of the
// command line's view: never the sheared pictures the rows' tilting made of scaled heights.
TEST(TurnedView, PressesFromTheFieldsAloneLandWithinRounding)
{
    for (const TPressCase& row : PressCases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(row.Azimuth)) + "," +
                     std::to_string(static_cast<double>(row.Elevation)) + " z x " +
                     std::to_string(static_cast<double>(row.HeightScale)));
        const TProjection start = CommandLineView(row.Azimuth, row.Elevation, row.HeightScale);
        const std::optional<TTurnedView> view = TurnedViewOf(start);
        ASSERT_TRUE(view.has_value());
        const TProjection turned = TurnAndTilt(start, view, Presses(row.Turns), Presses(row.Tilts)).Projection;
        // From straight above the height scale cannot be seen: z is taken at the scale of x and y.
        const bool fromAbove = row.Elevation == 90 || row.Elevation == -90;
        const long double heightScale = fromAbove ? 1.0L : row.HeightScale;
        const TProjection expected =
            CommandLineView(row.Azimuth - 5.0L * row.Turns, row.Elevation + 5.0L * row.Tilts, heightScale);
        const double size = std::fmax(1.0, static_cast<double>(heightScale));
        EXPECT_LT(Distance(turned, expected), 1e-14 * size) << Shown(turned) << " for " << Shown(expected);
    }
}

// What the rows' tilting did to scaled heights, and what the view's tilting does instead.
TEST(TurnedView, SixTiltsOfScaledHeightsStayAView)
{
    const TProjection start = CommandLineView(30, 30, 1.88);
    TProjection byRows = start;
    TTurnedProjection byView{start, TurnedViewOf(start)};
    for (int n = 0; n < 6; ++n) {
        byRows = TurnAndTiltProjection(byRows, 0, KeyStepAngle);
        byView = TurnAndTilt(byView.Projection, byView.View, None, KeyStep);
    }
    EXPECT_GT(std::hypot(byRows.ProjI2, byRows.ProjJ2), 1.2) << "no direction of view draws this";
    EXPECT_LT(Distance(byView.Projection, CommandLineView(30, 60, 1.88)), 1e-15) << Shown(byView.Projection);
    EXPECT_LE(std::hypot(byView.Projection.ProjI2, byView.Projection.ProjJ2), 1.0);
}

struct TViewCase {
    const char* Name;
    TTurnedView View;
    TTurnedView Read;  // what TurnedViewOf reads back
};

// Views read back from their projections: angles within rounding, x and y at one scale.
TEST(TurnedView, AViewIsReadBackFromItsProjection)
{
    const TViewCase rows[] = {
        {"from --view", {30, 30, {1, 1, 1.88}}, {30, 30, {1, 1, 1.88}}},
        {"everything scaled", {-60, 20, {2.5, 2.5, 0.5}}, {-60, 20, {2.5, 2.5, 0.5}}},
        {"tilted over the top", {45, 120, {1, 1, 3}}, {45, 120, {1, 1, 3}}},
        {"from below", {10, -70, {1, 1, 2}}, {10, -70, {1, 1, 2}}},
        {"upside down below", {10, -150, {1, 1, 2}}, {10, -150, {1, 1, 2}}},
        {"from the side", {90, 0, {4, 4, 1}}, {90, 0, {4, 4, 1}}},
        {"from above: z unseen, taken as x and y", {0, 90, {2, 2, 7}}, {0, 90, {2, 2, 2}}},
        {"heights flat", {30, 40, {1, 1, 0}}, {30, 40, {1, 1, 0}}},
        {"tiny", {30, 30, {1e-300, 1e-300, 2e-300}}, {30, 30, {1e-300, 1e-300, 2e-300}}},
        {"huge", {30, 30, {1e300, 1e300, 1e300}}, {30, 30, {1e300, 1e300, 1e300}}},
    };
    for (const TViewCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::optional<TTurnedView> read = TurnedViewOf(ProjectionOf(row.View));
        ASSERT_TRUE(read.has_value());
        EXPECT_NEAR(static_cast<double>(read->Azimuth), static_cast<double>(row.Read.Azimuth), 1e-12);
        EXPECT_NEAR(static_cast<double>(read->Elevation), static_cast<double>(row.Read.Elevation), 1e-12);
        for (int axis = 0; axis < 3; ++axis) {
            const double expected = static_cast<double>(row.Read.AxisScales[axis]);
            EXPECT_NEAR(static_cast<double>(read->AxisScales[axis]), expected, 1e-14 * expected) << "axis " << axis;
        }
    }
}

// Projections that are no turned, scaled view keep turning and tilting by their rows, bit for bit
// as before.
TEST(TurnedView, OtherProjectionsTurnByTheirRows)
{
    const struct {
        const char* Name;
        TProjection Projection;
    } rows[] = {
        {"start-up, oblique", DefaultProjection},
        {"rolled in the picture", {-0.5, -0.4, 0.8, -0.2, 0.3, 0.9}},
        {"sheared", {-0.5, -0.5, 0.87, 0, 0, 1}},
        {"z standing up in a view from above", {0, -1, 1, 0, 0, 1}},
        {"up row longer than a view's", {0, -2, 1, 0, 0, 1}},
        {"x and y on one point", {0, -1, 0, 1, 0, 1}},
        {"all zero", {}},
        {"a view's i'2 off by a millionth", {-0.5, -0.4330137018922193, 0.8660254037844387, -0.25, 0, 1}},
        {"a view's k'1 a millionth", {-0.5, -0.4330127018922193, 0.8660254037844387, -0.25, 1e-6, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(TurnedViewOf(row.Projection).has_value());
        const std::optional<TTurnedView> none;
        for (const auto& [turn, tilt] : {std::pair{KeyStep, None}, std::pair{Back, None}, std::pair{None, KeyStep},
                                         std::pair{None, Back}, std::pair{DragTurn(100, 600), DragTilt(-70, 500)}}) {
            const TTurnedProjection turned = TurnAndTilt(row.Projection, none, turn, tilt);
            const TProjection byRows = TurnAndTiltProjection(row.Projection, turn.Radians(), tilt.Radians());
            EXPECT_TRUE(SameBits(turned.Projection, byRows));
            EXPECT_FALSE(turned.View.has_value());
        }
    }
    // Within a billionth it is read as the view it is nearly.
    EXPECT_TRUE(TurnedViewOf({-0.5, -0.4330127018932193, 0.8660254037844387, -0.25, 0, 1}).has_value());
}

TEST(TurnedView, NoTurnGivesTheStartBackBitForBit)
{
    const TProjection start = CommandLineView(33, 21, 1.7);
    const std::optional<TTurnedView> read = TurnedViewOf(start);
    const TTurnedProjection same = TurnAndTilt(start, read, DragTurn(0, 600), DragTilt(0, 500));
    EXPECT_TRUE(SameBits(same.Projection, start));
    EXPECT_EQ(same.View, read);
}

TEST(TurnedView, AngleSharesAreExactInBothUnits)
{
    EXPECT_EQ(KeyStep.Radians(), KeyStepAngle);
    EXPECT_EQ(KeyStep.Degrees(), 5.0L);
    for (const auto& [offset, size] : {std::pair{100, 600}, std::pair{-37, 500}, std::pair{7, 0}, std::pair{5, -3}}) {
        EXPECT_EQ(DragTurn(offset, size).Radians(), DragTurnAngle(offset, size)) << offset << " of " << size;
        EXPECT_EQ(DragTilt(offset, size).Radians(), DragTiltAngle(offset, size)) << offset << " of " << size;
    }
    EXPECT_EQ(DragTurn(100, 600).Degrees(), 30.0L);
    EXPECT_EQ(DragTilt(-125, 500).Degrees(), -45.0L);
}

TEST(TurnedView, ScalesBeyondTheDoublesOverflow)
{
    const TTurnedView beyond{30, 30, {1, 1, 4 * static_cast<long double>(DBL_MAX)}};
    EXPECT_THROW(ProjectionOf(beyond), TFloatingPointFault);
    EXPECT_FALSE(GivesProjection(beyond, ProjectionOf({30, 30, {1, 1, DBL_MAX}})));
}

}  // namespace
