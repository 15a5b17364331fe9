// The surface's triangles: their numbering against the grid's cells, and the side each shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/SurfaceTriangles.h"
#include "view/View3D.h"

using namespace surfplot;

namespace {

// A grid of `countX` by `countY` values from 0 up by 1 (down from 0 when `falling`), z = slopeX * x
// + slopeY * y.
TSurfaceGrid PlaneGrid(int countX, int countY, double slopeX, double slopeY, bool fallingX = false)
{
    std::vector<double> xs;
    std::vector<double> ys;
    for (int ix = 0; ix < countX; ++ix) xs.push_back(fallingX ? -ix : ix);
    for (int iy = 0; iy < countY; ++iy) ys.push_back(iy);
    TSurfaceGrid grid;
    grid.Reset(xs, ys);
    grid.SampledCurves = countX;
    for (int ix = 0; ix < countX; ++ix) {
        for (int iy = 0; iy < countY; ++iy) grid.Z(ix, iy) = slopeX * xs[ix] + slopeY * ys[iy];
    }
    return grid;
}

std::vector<TPlanePoint> PlanesOf(const TSurfaceGrid& grid, const TProjection& projection)
{
    std::vector<TPlanePoint> planes(grid.ZValues.size());
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) planes[grid.IndexOf(ix, iy)] = ProjectParallel(projection, grid.PointAt(ix, iy));
    }
    return planes;
}

// u = -0.6 x + y, v = -0.6 x + z: seen from above, or from below with the sign of i2 turned.
const TProjection FromAbove{-0.6, -0.6, 1, 0, 0, 1};
const TProjection FromBelow{-0.6, 0.6, 1, 0, 0, 1};

TEST(SurfaceTriangles, NumbersTwoTrianglesPerCellWithTheCellsCorners)
{
    // 3 x values by 4 y values: 2 columns of 3 cells each.
    const TSurfaceGrid grid = PlaneGrid(3, 4, 0, 0);
    const std::vector<TPlanePoint> planes = PlanesOf(grid, FromAbove);
    TSurfaceTriangles triangles;
    triangles.SetUp(grid, planes.data(), TowardViewer(FromAbove));
    ASSERT_EQ(triangles.Count(), 12u);

    using TPoint = std::pair<int, int>;
    struct TCase {
        int Cx;
        int Cy;
        int Half;
        std::int32_t Number;
        std::vector<TPoint> Corners;  // (ix, iy)
    };
    const std::vector<TCase> cases = {
        {0, 0, 0, 0, {{0, 0}, {1, 0}, {1, 1}}},
        {0, 0, 1, 1, {{0, 0}, {1, 1}, {0, 1}}},
        {0, 2, 1, 5, {{0, 2}, {1, 3}, {0, 3}}},
        {1, 0, 0, 6, {{1, 0}, {2, 0}, {2, 1}}},
        {1, 2, 0, 10, {{1, 2}, {2, 2}, {2, 3}}},
        {1, 2, 1, 11, {{1, 2}, {2, 3}, {1, 3}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("cell (" + std::to_string(c.Cx) + ", " + std::to_string(c.Cy) + ") half " + std::to_string(c.Half));
        EXPECT_EQ(triangles.TriangleOf(c.Cx, c.Cy, c.Half), c.Number);
        TTriangleCorners expected;
        for (int k = 0; k < 3; ++k) expected[k] = static_cast<int>(grid.IndexOf(c.Corners[k].first, c.Corners[k].second));
        EXPECT_EQ(triangles.CornersOf(c.Cx, c.Cy, c.Half), expected);
        EXPECT_EQ(triangles.CornersOf(c.Number), expected);
    }

    // Beyond the cells there is no triangle.
    const std::vector<std::pair<int, int>> beyond = {{-1, 0}, {0, -1}, {2, 0}, {0, 3}};
    for (const auto& [cx, cy] : beyond) {
        EXPECT_EQ(triangles.TriangleOf(cx, cy, 0), TFrontBuffer::NoTriangle) << cx << ", " << cy;
    }
}

TEST(SurfaceTriangles, PlanesShowTheSideTheViewerFaces)
{
    struct TCase {
        std::string Name;
        double SlopeX;
        bool FallingX;
        TProjection Projection;
        int Side;
    };
    // From above the viewer looks along -(1, 0.6, 0.6): a plane z = s x shows its top while
    // s < 0.6 and its underside beyond.
    const std::vector<TCase> cases = {
        {"level, from above", 0.0, false, FromAbove, 1},
        {"level, from below", 0.0, false, FromBelow, -1},
        {"gently tilted, from above", 0.3, false, FromAbove, 1},
        {"steeper than the line of sight, from above", 3.0, false, FromAbove, -1},
        {"level, x values falling, from above", 0.0, true, FromAbove, 1},
        {"steep, x values falling, from above", 3.0, true, FromAbove, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSurfaceGrid grid = PlaneGrid(4, 3, c.SlopeX, 0.2, c.FallingX);
        const std::vector<TPlanePoint> planes = PlanesOf(grid, c.Projection);
        TSurfaceTriangles triangles;
        triangles.SetUp(grid, planes.data(), TowardViewer(c.Projection));
        for (std::int32_t t = 0; t < static_cast<std::int32_t>(triangles.Count()); ++t) EXPECT_EQ(triangles.SideOf(t), c.Side) << t;
        // A plane shows one side everywhere: it cannot hide a part of itself.
        EXPECT_FALSE(triangles.MayHideItself());
        EXPECT_EQ(triangles.NotTop().size(), c.Side > 0 ? 0u : triangles.Count());
    }
}

TEST(SurfaceTriangles, AFoldShowsBothSidesAndMayHideItself)
{
    // z = 3 |x - 1.5|: the part where z falls with x faces the viewer, the part where it rises
    // steeply faces away.
    TSurfaceGrid grid = PlaneGrid(4, 3, 0, 0);
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = 3.0 * std::abs(grid.XValues[ix] - 1.5);
    }
    const std::vector<TPlanePoint> planes = PlanesOf(grid, FromAbove);
    TSurfaceTriangles triangles;
    triangles.SetUp(grid, planes.data(), TowardViewer(FromAbove));
    EXPECT_EQ(triangles.SideOf(triangles.TriangleOf(0, 0, 0)), 1);
    EXPECT_EQ(triangles.SideOf(triangles.TriangleOf(2, 1, 1)), -1);
    EXPECT_TRUE(triangles.MayHideItself());
    EXPECT_EQ(triangles.NotTop().front(), triangles.CornersOf(2, 0, 0));
}

}  // namespace
