// Heights clipped to a range: the cut of one segment, the walk that cuts every segment of a grid,
// and the views chosen from the heights kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DefaultView.h"
#include "numeric/FloatingPointFault.h"
#include "view/ChosenView.h"
#include "view/HeightRange.h"
#include "view/Wireframe.h"

using namespace surfplot;
using surfplot::testing_view::DefaultView;

namespace {

// The crossing point of the segment from a to b at height `bound`, as the rule forms it: t and
// each coordinate in extended precision, rounded once to a double.
TSurfacePoint CrossingByHand(const TSurfacePoint& a, const TSurfacePoint& b, double bound)
{
    const long double t = (static_cast<long double>(bound) - a.Z) / (static_cast<long double>(b.Z) - a.Z);
    const long double x = a.X + t * (static_cast<long double>(b.X) - a.X);
    const long double y = a.Y + t * (static_cast<long double>(b.Y) - a.Y);
    return {static_cast<double>(x), static_cast<double>(y), bound};
}

bool SamePoint(const TSurfacePoint& p, const TSurfacePoint& q) { return p.X == q.X && p.Y == q.Y && p.Z == q.Z; }

struct TCutCase {
    std::string Name;
    TSurfacePoint A;
    TSurfacePoint B;
    THeightRange Range;
    bool Drawn;
    std::optional<double> FromBound;  // the bound a is replaced at, if any
    std::optional<double> ToBound;    // the bound b is replaced at, if any
};

}  // namespace

TEST(HeightRange, CutSegmentByTheRule)
{
    const THeightRange unit{.Low = -1.0, .High = 1.0};
    const TCutCase rows[] = {
        {"both within", {0, 0, -0.5}, {1, 2, 0.75}, unit, true, std::nullopt, std::nullopt},
        {"both below the lower bound", {0, 0, -3}, {1, 2, -1.5}, unit, false, std::nullopt, std::nullopt},
        {"both above the upper bound", {0, 0, 3}, {1, 2, 1.0000001}, unit, false, std::nullopt, std::nullopt},
        {"below to above: cut at both", {0, 0, -2}, {1, 2, 2}, unit, true, -1.0, 1.0},
        {"above to below: cut at both", {0.1, 0.2, 5}, {0.3, -0.7, -1.3}, unit, true, 1.0, -1.0},
        {"within to above", {0.1, 0.2, 0}, {0.3, 0.7, 3}, unit, true, std::nullopt, 1.0},
        {"below to within", {-2.5, 1.25, -7}, {-2.375, 1.25, 0.2}, unit, true, -1.0, std::nullopt},
        {"an end on the lower bound is within", {0, 0, -1}, {1, 1, 0.5}, unit, true, std::nullopt, std::nullopt},
        {"both ends on the bounds", {0, 0, 1}, {1, 1, -1}, unit, true, std::nullopt, std::nullopt},
        {"from the upper bound up: a point", {0, 0, 1}, {1, 1, 2}, unit, true, std::nullopt, 1.0},
        {"upper bound alone", {0, 0, -1e300}, {1, 1, 1e300}, {.Low = std::nullopt, .High = 0.5}, true, std::nullopt,
         0.5},
        {"lower bound alone", {0, 0, -1e300}, {1, 1, 1e300}, {.Low = 0.5, .High = std::nullopt}, true, 0.5,
         std::nullopt},
        {"no range cuts nothing", {0, 0, -1e300}, {1, 1, 1e300}, {}, true, std::nullopt, std::nullopt},
    };
    for (const TCutCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::optional<TCutSegment> cut = CutSegment(row.A, row.B, row.Range);
        ASSERT_EQ(cut.has_value(), row.Drawn);
        if (!cut) continue;
        EXPECT_EQ(cut->FromCut, row.FromBound.has_value());
        EXPECT_EQ(cut->ToCut, row.ToBound.has_value());
        const TSurfacePoint from = row.FromBound ? CrossingByHand(row.A, row.B, *row.FromBound) : row.A;
        const TSurfacePoint to = row.ToBound ? CrossingByHand(row.A, row.B, *row.ToBound) : row.B;
        EXPECT_TRUE(SamePoint(cut->From, from)) << cut->From.X << " " << cut->From.Y << " " << cut->From.Z;
        EXPECT_TRUE(SamePoint(cut->To, to)) << cut->To.X << " " << cut->To.Y << " " << cut->To.Z;
    }
    // Exact by hand: a quarter and three quarters of the way.
    const std::optional<TCutSegment> cut = CutSegment({0, 0, -2}, {1, 2, 2}, unit);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(SamePoint(cut->From, {0.25, 0.5, -1}));
    EXPECT_TRUE(SamePoint(cut->To, {0.75, 1.5, 1}));
}

namespace {

// A 3 x 3 grid on -1..1 with the heights given x outer, y inner.
TSurfaceGrid SmallGrid(const std::vector<double>& heights)
{
    TSurfaceGrid grid;
    grid.Reset({-1, 0, 1}, {-1, 0, 1});
    grid.ZValues = heights;
    grid.SampledCurves = 3;
    return grid;
}

}  // namespace

// A point beyond the range is never projected nor mapped: a spike whose pixel lies beyond the
// 32-bit range raises no fault once it is cut away, and what is drawn is the segments cut by hand.
TEST(HeightRange, ASpikeBeyondTheRangeIsNeverProjected)
{
    const TSurfaceGrid grid = SmallGrid({0, 0.5, 0, 0.25, 1e300, -0.25, 0, -0.5, 0});
    TView3D view = DefaultView();  // the spike's pixel lies beyond the 32-bit range
    TWireframe plain;
    EXPECT_THROW(plain.DrawCurves(grid, view, SurfaceRed), TFloatingPointFault);

    view = DefaultView();
    const THeightRange range{.Low = std::nullopt, .High = 1e-9};
    TWireframe cut;
    cut.CutAt(range);
    ASSERT_NO_THROW(cut.DrawCurves(grid, view, SurfaceRed));

    TView3D expected = DefaultView();
    const auto segment = [&](int i, int j) {
        const std::optional<TCutSegment> part = CutSegment(grid.PointAtIndex(i), grid.PointAtIndex(j), range);
        if (!part) return;
        expected.DrawLine(expected.PixelOf(expected.ProjectParallel(part->From)),
                          expected.PixelOf(expected.ProjectParallel(part->To)), SurfaceRed);
    };
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 1; iy < 3; ++iy) segment(ix * 3 + iy - 1, ix * 3 + iy);
    }
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 1; ix < 3; ++ix) segment((ix - 1) * 3 + iy, ix * 3 + iy);
    }
    EXPECT_TRUE(view.Image == expected.Image);
    // The centre is not kept, so the kept points do not hold the grid.
    EXPECT_FALSE(cut.Holds(grid, view));
}

// The points kept by a walk whose range holds every point are those of the plain walk.
TEST(HeightRange, ARangeHoldingEveryPointKeepsThemAll)
{
    const TSurfaceGrid grid = SmallGrid({0, 0.5, 0, 0.25, 1, -0.25, 0, -0.5, 0});
    TView3D plainView = DefaultView();
    TWireframe plain;
    plain.DrawCurves(grid, plainView, SurfaceRed);
    TView3D cutView = DefaultView();
    TWireframe cut;
    cut.CutAt({.Low = -0.5, .High = 1});  // bounds exactly at grid values
    cut.DrawCurves(grid, cutView, SurfaceRed);
    EXPECT_TRUE(cut.Holds(grid, cutView));
    EXPECT_EQ(cut.Pixels(), plain.Pixels());
    EXPECT_TRUE(cutView.Image == plainView.Image);
}

// --z-scale=auto and --fit measure the heights clamped into the range.
TEST(HeightRange, ChosenViewsMeasureTheClampedHeights)
{
    const TSurfaceGrid grid = SmallGrid({0, 0.5, 0, 0.25, 40, -0.25, 0, -30, 0});
    const struct {
        THeightRange Range;
        long double ZRange;
    } rows[] = {
        {{}, 70.0L},
        {{.Low = -1.0, .High = 1.0}, 2.0L},
        {{.Low = std::nullopt, .High = 0.5}, 30.5L},
        {{.Low = -0.25, .High = std::nullopt}, 40.25L},
        {{.Low = 50.0, .High = 60.0}, 0.0L},  // above everything: nothing to span
    };
    for (const auto& row : rows) {
        const long double expected = row.ZRange > 0 ? 0.75L * 2.0L / row.ZRange : 1.0L;
        EXPECT_EQ(HeightScaleToFit(grid, row.Range), expected);

        TSurfaceGrid clamped = grid;
        for (double& z : clamped.ZValues) z = row.Range.Clamped(z);
        const TProjection seen = ProjectionSeenFrom(30, 20);
        EXPECT_EQ(WindowFitting(grid, seen, 600, 500, row.Range), WindowFitting(clamped, seen, 600, 500));
    }
}
