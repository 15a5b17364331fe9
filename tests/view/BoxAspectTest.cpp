// The box aspect: each axis's own scale, so that any rectangle and any heights stand in a 4:4:3 box.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "view/BoxAspect.h"
#include "view/ChosenView.h"
#include "view/TurnedView.h"

using namespace surfplot;

namespace {

// A grid over x from x1 to x2 and y from y1 to y2, z = zScale * (x + y) sampled at every point.
TSurfaceGrid PlaneGrid(double x1, double x2, double y1, double y2, double zScale)
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(x1, x2, 10).Values, WalkGridAxis(y1, y2, 10).Values);
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.ZValues[grid.IndexOf(ix, iy)] = zScale * (grid.XValues[ix] + grid.YValues[iy]);
    }
    grid.SampledCurves = grid.CountX();
    return grid;
}

bool SameBits(const TProjection& a, const TProjection& b)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return bits(a.ProjI1) == bits(b.ProjI1) && bits(a.ProjI2) == bits(b.ProjI2) && bits(a.ProjJ1) == bits(b.ProjJ1) &&
           bits(a.ProjJ2) == bits(b.ProjJ2) && bits(a.ProjK1) == bits(b.ProjK1) && bits(a.ProjK2) == bits(b.ProjK2);
}

}  // namespace

// Scaled, the rectangle's sides are as long as its longer side, and the heights span 3/4 of it.
TEST(BoxAspectScales, DrawTheRectangleSquareAndTheHeightsThreeQuartersOfItsSide)
{
    struct TRow {
        double X1, X2, Y1, Y2, ZScale;
    };
    const std::vector<TRow> rows = {
        {0, 100, 0, 1, 0.01},        // a long thin slab
        {-2.5, 2.5, -2.5, 2.5, 1},   // square already: only z changes
        {0, 1, -300, 300, 1e6},      // y the longer side, heights far larger
        {5, -5, 2, -2, -1},          // reversed ranges
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.X1 << ".." << row.X2 << " x " << row.Y1 << ".." << row.Y2);
        const TSurfaceGrid grid = PlaneGrid(row.X1, row.X2, row.Y1, row.Y2, row.ZScale);
        const TAxisScales scales = BoxAspectScales(grid);
        const long double xSide = std::fabs(row.X2 - row.X1) * scales[0];
        const long double ySide = std::fabs(row.Y2 - row.Y1) * scales[1];
        const long double side = std::max(std::fabs(row.X2 - row.X1), std::fabs(row.Y2 - row.Y1));
        EXPECT_NEAR(xSide / side, 1.0L, 1e-15L);
        EXPECT_NEAR(ySide / side, 1.0L, 1e-15L);
        const long double zRange = std::fabs(row.ZScale) * (std::fabs(row.X2 - row.X1) + std::fabs(row.Y2 - row.Y1));
        EXPECT_NEAR(zRange * scales[2] / side, 0.75L, 1e-12L);
        EXPECT_EQ(scales[2], HeightScaleToFit(grid));
    }
}

// Nothing to scale by: an axis without a range, or heights without one, keep their units.
TEST(BoxAspectScales, AnAxisWithoutARangeKeepsItsUnit)
{
    const TSurfaceGrid flat = PlaneGrid(0, 4, -1, 1, 0.0);
    EXPECT_EQ(BoxAspectScales(flat), (TAxisScales{1.0L, 2.0L, 1.0L}));

    TSurfaceGrid line;
    line.Reset({-1.0, 0.0, 1.0}, {2.0});
    line.ZValues = {0.0, 1.0, 2.0};
    line.SampledCurves = 3;
    EXPECT_EQ(BoxAspectScales(line), (TAxisScales{1.0L, 1.0L, 0.75L}));

    EXPECT_EQ(BoxAspectScales(TSurfaceGrid{}), UnitAxisScales);
}

// Scaling a view's projection by the box's scales gives the turned view with those scales, bit for
// bit: turning it afterwards keeps them.
TEST(ScaledAxes, GivesTheProjectionOfTheViewWithThoseScales)
{
    const TSurfaceGrid slab = PlaneGrid(0, 100, 0, 1, 0.01);
    const TAxisScales scales = BoxAspectScales(slab);
    for (const auto& [azimuth, elevation] : {std::pair{30.0L, 30.0L}, {0.0L, 90.0L}, {-125.0L, -10.0L}}) {
        SCOPED_TRACE(testing::Message() << azimuth << ", " << elevation);
        const TTurnedView view{azimuth, elevation, scales};
        EXPECT_TRUE(SameBits(ScaledAxes(ProjectionSeenFrom(azimuth, elevation), scales), ProjectionOf(view)));
        EXPECT_TRUE(GivesProjection(view, ScaledAxes(ProjectionSeenFrom(azimuth, elevation), scales)));
    }
    EXPECT_TRUE(SameBits(ScaledAxes({-0.6, -0.6, 1, 0, 0, 1}, UnitAxisScales), {-0.6, -0.6, 1, 0, 0, 1}));
    EXPECT_EQ(ScalesRelativeTo({2.0L, 8.0L, 3.0L}, {2.0L, 4.0L, 1.0L}), (TAxisScales{1.0L, 2.0L, 3.0L}));
}
