// The filled surface: each pixel in the colour of the triangle nearest the viewer there, lit by the
// light from the viewer's side; holes and what lies beyond the height range left empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/CieLab.h"
#include "view/SurfaceFill.h"
#include "view/SurfacePicture.h"
#include "view/SurfaceTriangles.h"
#include "view/View3D.h"

using namespace surfplot;

namespace {

using TSurface = std::function<double(double x, double y, int ix, int iy)>;

TSurfaceGrid GridOf(const TSurface& surface, int steps)
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(-2.5, 2.5, steps).Values, WalkGridAxis(-2.5, 2.5, steps).Values);
    grid.SampledCurves = grid.CountX();
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            grid.Z(ix, iy) = surface(grid.XValues[ix], grid.YValues[iy], ix, iy);
            if (std::isnan(grid.Z(ix, iy))) ++grid.UndefinedPoints;
        }
    }
    return grid;
}

constexpr TWorldWindow Window{-4, 4, -3.5, 3.5};
// Seen straight down: u = x, v = y, toward the viewer +z.
constexpr TProjection TopDown{1, 0, 0, 1, 0, 0};
constexpr TProjection Default{-0.6, -0.6, 1, 0, 0, 1};
constexpr TProjection FromBelow{-0.6, 0.6, 1, 0, 0, 1};
constexpr TProjection Grazing{-0.6, -0.15, 1, 0, 0, 1};
constexpr TProjection Turned{0.5, -0.4, 0.8, 0.3, 0, 1};

TSurfacePicture Filled(TSurfaceGrid grid, const TProjection& projection, THeightRange heights = {})
{
    return {.Grid = std::move(grid),
            .Setting = {projection, Window},
            .HiddenLines = THiddenLines::Show,
            .Axes = {},
            .Heights = heights,
            .Colouring = {},
            .Contours = {},
            .Surface = {.Kind = TSurfaceKind::Filled, .Mesh = false}};
}

TView3D Drawn(const TSurfacePicture& picture, int width, int height)
{
    TView3D view;
    view.SetImageSize(width, height);
    TSurfaceRenderer renderer;
    renderer.Draw(picture, view);
    return view;
}

TColor PixelAt(const TRaster& raster, int column, int row)
{
    const std::uint8_t* pixel = raster.Row(row) + 3 * column;
    return {pixel[2], pixel[1], pixel[0]};
}

// The middle of the viridis map: the colour of a surface of one height.
TColor MapMiddle() { return ColourAt(ColourMapOf(TColourMapName::Viridis), 0.5); }

// Where a point lands on the raster, unrounded.
struct TLanded {
    double Column = 0.0;
    double Row = 0.0;
    long double Depth = 0.0L;
};

TLanded Land(const TView3D& view, const TSurfacePoint& point)
{
    const TPlanePoint plane = view.ProjectParallel(point);
    return {static_cast<double>(view.UnroundedColumn(plane.U)), static_cast<double>(view.UnroundedRow(plane.V)),
            DepthAlong(TowardViewer(view.Projection), point)};
}

// The barycentric weights of (column, row) in the triangle, or none when it covers no area.
bool Weights(const TLanded& a, const TLanded& b, const TLanded& c, double column, double row, double w[3])
{
    const double area = (b.Column - a.Column) * (c.Row - a.Row) - (b.Row - a.Row) * (c.Column - a.Column);
    if (std::fabs(area) < 1e-9) return false;
    w[0] = ((b.Column - column) * (c.Row - row) - (b.Row - row) * (c.Column - column)) / area;
    w[1] = ((c.Column - column) * (a.Row - row) - (c.Row - row) * (a.Column - column)) / area;
    w[2] = 1.0 - w[0] - w[1];
    return true;
}

// The share at a cosine between the normal and the light: the floor, and a little wrap.
double ShareAt(double cosine) { return LitFloor + (1.0 - LitFloor) * std::max(0.0, (cosine + 0.25) / 1.25); }

// Seen straight down, the light falls along the line of sight; a normal is first turned to face the
// viewer.
TEST(LightShare, FollowsTheAngleBetweenTheNormalAndTheLight)
{
    const TVector3 viewer{0, 0, 2};
    struct TCase {
        TVector3 Normal;
        double Share;
    };
    const double sixty = std::sqrt(3.0);
    for (const TCase& c : {TCase{{0, 0, 1}, 1.0}, TCase{{0, 0, -3}, 1.0}, TCase{{1, 0, 0}, ShareAt(0.0)},
                           TCase{{sixty, 0, 1}, ShareAt(0.5)}, TCase{{0, -1, 1}, ShareAt(1 / std::sqrt(2.0))},
                           TCase{{0, 0, 0}, ShareAt(0.0)}, TCase{{1e300L, 0, 1e300L}, ShareAt(1 / std::sqrt(2.0))},
                           TCase{{0, 1e-300L, 0}, ShareAt(0.0)}, TCase{{0, 0, 1e-320L}, 1.0}}) {
        EXPECT_NEAR(LightShare(c.Normal, viewer), c.Share, 1e-12) << c.Normal.X << " " << c.Normal.Y << " " << c.Normal.Z;
    }
}

// Seen level from +x (z up on the picture, -y to the viewer's left), the light comes from above the
// viewer's left shoulder: a face tilted up is lighter than one tilted down, one turned left lighter
// than one turned right, and none keeps less than the floor.
TEST(LightShare, ComesFromAboveTheViewersLeftShoulder)
{
    const TVector3 viewer{3, 0, 0};
    const TVector3 light = LightFrom(viewer);
    EXPECT_GT(light.X, 0.0L);
    EXPECT_LT(light.Y, 0.0L);
    EXPECT_GT(light.Z, 0.0L);
    EXPECT_NEAR(static_cast<double>(Length(light)), 1.0, 1e-15);
    EXPECT_GT(LightShare({1, 0, 1}, viewer), LightShare({1, 0, -1}, viewer));
    EXPECT_GT(LightShare({1, -1, 0}, viewer), LightShare({1, 1, 0}, viewer));
    for (const TVector3& normal : {TVector3{1, 0, 0}, TVector3{0, 1, 0}, TVector3{1, 1, -1}, TVector3{-1, 2, -3}}) {
        EXPECT_GE(LightShare(normal, viewer), LitFloor);
        EXPECT_LE(LightShare(normal, viewer), 1.0);
    }
}

// Triangles whose normals lie beyond what doubles square are lit by the same rule: one cell of
// width w of the plane z = s x, seen straight down (toward the viewer +z, the light along it), each
// triangle's share that of the cosine 1 / sqrt(1 + s^2), the colour the map's at its mean height.
TEST(LightShare, HoldsForSurfacesOfAnySize)
{
    struct TCase {
        double Width;
        double Slope;
    };
    for (const TCase& c : {TCase{1, 1e-200}, TCase{1, 1e-3}, TCase{1, 1}, TCase{1, 1e160}, TCase{1, 1e300},
                           TCase{1e200, 1}, TCase{1e-200, 1}, TCase{1e-170, 3}}) {
        const double slope = c.Slope;
        SCOPED_TRACE(testing::Message() << c.Width << " " << slope);
        TSurfaceGrid grid;
        grid.Reset({0.0, c.Width}, {0.0, c.Width});
        grid.SampledCurves = 2;
        for (int ix = 0; ix < 2; ++ix) {
            for (int iy = 0; iy < 2; ++iy) grid.Z(ix, iy) = slope * grid.XValues[ix];
        }
        std::vector<TPlanePoint> planes(4);
        for (std::size_t k = 0; k < 4; ++k) planes[k] = ProjectParallel(TopDown, grid.PointAtIndex(static_cast<int>(k)));
        TSurfaceTriangles triangles;
        triangles.SetUp(grid, planes.data(), TowardViewer(TopDown));
        const THeightColours colours(ColourMapOf(TColourMapName::Viridis), SampledHeights(grid));
        std::vector<TColor> fill;
        ColourFill(grid, triangles, colours, TowardViewer(TopDown), fill);
        ASSERT_EQ(fill.size(), 2u);
        const double share = ShareAt(static_cast<double>(1.0L / std::sqrt(1.0L + static_cast<long double>(slope) * slope)));
        for (std::int32_t t = 0; t < 2; ++t) {
            const TTriangleCorners corners = triangles.CornersOf(t);
            const double za = grid.ZValues[corners[0]], zb = grid.ZValues[corners[1]], zc = grid.ZValues[corners[2]];
            const TColor base = triangles.SideOf(t) < 0 ? colours.Underside(za, zb, zc) : colours.Top(za, zb, zc);
            EXPECT_EQ(fill[t], Lit(base, share)) << t;
        }
    }
}

// Every colour of both maps, lit at any share from the floor up, keeps its hue and at least 60 % of
// its CIELAB lightness; at a share of 1 it is the map's colour itself.
TEST(LightShare, KeepsTheHueAndMostOfTheLightness)
{
    for (const TColourMapName name : {TColourMapName::Viridis, TColourMapName::CoolWarm}) {
        for (int step = 0; step <= 64; ++step) {
            const TColor colour = ColourAt(ColourMapOf(name), step / 64.0);
            const TLab base = LabOf(colour);
            EXPECT_EQ(Lit(colour, 1.0), colour);
            for (const double share : {LitFloor, 0.8, 0.95}) {
                SCOPED_TRACE(testing::Message() << step << " " << share);
                const TLab lit = LabOf(Lit(colour, share));
                EXPECT_GE(lit.L, 0.6 * base.L);
                EXPECT_NEAR(lit.L, share * base.L, 0.5);
                const double chroma = std::hypot(base.A, base.B);
                if (chroma > 10.0) {
                    const double turn = std::remainder(std::atan2(lit.B, lit.A) - std::atan2(base.B, base.A), 2 * M_PI);
                    EXPECT_LT(std::fabs(turn), 0.05);
                }
            }
        }
    }
}

// A level plane is one colour, the map's middle: on the raster, every pixel whose centre lies inside
// its outline holds that colour lit at the angle the plane is seen at (darkened from below), and
// every other pixel is white.
TEST(FilledSurface, LevelPlaneFillsItsOutlineWithOneLitColour)
{
    struct TCase {
        const char* Name;
        TProjection Projection;
    };
    for (const TCase& c : {TCase{"top down", TopDown}, TCase{"default", Default}, TCase{"from below", FromBelow},
                           TCase{"grazing", Grazing}, TCase{"turned", Turned}}) {
        SCOPED_TRACE(c.Name);
        const TView3D view = Drawn(Filled(GridOf([](double, double, int, int) { return 0.5; }, 12), c.Projection), 200, 160);
        const TVector3 toward = TowardViewer(c.Projection);
        const double share = LightShare({0, 0, 1}, toward);
        const bool underside = c.Projection.ProjI2 > 0;  // from below, the rows turn the plane over
        const TColor expected = Lit(underside ? Darkened(MapMiddle()) : MapMiddle(), share);
        // The outline: the four corners of the plane where they land.
        const TLanded corners[4] = {Land(view, {-2.5, -2.5, 0.5}), Land(view, {2.5, -2.5, 0.5}),
                                    Land(view, {2.5, 2.5, 0.5}), Land(view, {-2.5, 2.5, 0.5})};
        int inside = 0;
        for (int row = 0; row < view.Image.Height(); ++row) {
            for (int column = 0; column < view.Image.Width(); ++column) {
                // Within a hair of the outline the centre may fall either way.
                double w1[3];
                double w2[3];
                const bool in1 = Weights(corners[0], corners[1], corners[2], column, row, w1) &&
                                 std::min({w1[0], w1[1], w1[2]}) > 1e-6;
                const bool in2 = Weights(corners[0], corners[2], corners[3], column, row, w2) &&
                                 std::min({w2[0], w2[1], w2[2]}) > 1e-6;
                const bool out1 = !Weights(corners[0], corners[1], corners[2], column, row, w1) ||
                                  std::min({w1[0], w1[1], w1[2]}) < -1e-6;
                const bool out2 = !Weights(corners[0], corners[2], corners[3], column, row, w2) ||
                                  std::min({w2[0], w2[1], w2[2]}) < -1e-6;
                const TColor pixel = PixelAt(view.Image, column, row);
                if (in1 || in2) {
                    ++inside;
                    ASSERT_EQ(pixel, expected) << column << "," << row;
                } else if (out1 && out2) {
                    ASSERT_EQ(pixel, White) << column << "," << row;
                }
            }
        }
        EXPECT_GT(inside, 1000);
    }
}

// The triangles of the grid where they land, with the colour the drawing gives each.
struct TLandedTriangles {
    std::vector<std::array<TLanded, 3>> Corners;
    std::vector<bool> Filled;
    std::vector<TColor> Colours;
};

TLandedTriangles LandTriangles(const TSurfacePicture& picture, const TView3D& view)
{
    const TSurfaceGrid& grid = picture.Grid;
    std::vector<TPlanePoint> planes(grid.ZValues.size());
    for (std::size_t k = 0; k < planes.size(); ++k) {
        if (grid.Defined(k)) planes[k] = view.ProjectParallel(grid.PointAtIndex(k));
    }
    TSurfaceTriangles triangles;
    const TVector3 toward = TowardViewer(view.Projection);
    triangles.SetUp(grid, planes.data(), toward);
    TLandedTriangles landed;
    ColourFill(grid, triangles, THeightColours(ColourMapOf(picture.Colouring.Map), ColouredHeights(picture)), toward,
               landed.Colours);
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(triangles.Count()); ++t) {
        const TTriangleCorners corners = triangles.CornersOf(t);
        // A cell with an undefined corner is a hole: both its triangles are left out.
        const int cell = t / 2;
        const TCellCorners four = grid.CornersOfCell(cell / triangles.CellRows(), cell % triangles.CellRows());
        const bool defined = grid.Defined(four.P00) && grid.Defined(four.P10) && grid.Defined(four.P11) &&
                             grid.Defined(four.P01);
        landed.Filled.push_back(defined);
        std::array<TLanded, 3> where{};
        if (defined) {
            for (int k = 0; k < 3; ++k) where[k] = Land(view, grid.PointAtIndex(corners[k]));
        }
        landed.Corners.push_back(where);
    }
    return landed;
}

// What a pixel centre meets, worked out afresh from every triangle: the nearest one and how clear
// the answer is.
struct TMeeting {
    int Nearest = -1;
    long double Depth = -std::numeric_limits<long double>::infinity();
    // The least margin by which the centre lies inside a triangle that meets it, in pixels, and the
    // least gap between the nearest depth and any other; small values make the answer unsure.
    double EdgeMargin = std::numeric_limits<double>::infinity();
    long double DepthGap = std::numeric_limits<long double>::infinity();
    int Count = 0;
};

std::vector<TMeeting> Meetings(const TLandedTriangles& landed, int width, int height)
{
    std::vector<TMeeting> meetings(static_cast<std::size_t>(width) * height);
    for (std::size_t t = 0; t < landed.Corners.size(); ++t) {
        if (!landed.Filled[t]) continue;
        const auto& [a, b, c] = landed.Corners[t];
        const int left = std::max(0, static_cast<int>(std::floor(std::min({a.Column, b.Column, c.Column}))));
        const int right = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.Column, b.Column, c.Column}))));
        const int top = std::max(0, static_cast<int>(std::floor(std::min({a.Row, b.Row, c.Row}))));
        const int bottom = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.Row, b.Row, c.Row}))));
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                double w[3];
                if (!Weights(a, b, c, column, row, w)) continue;
                const double margin = std::min({w[0], w[1], w[2]});
                if (margin < -1e-9) continue;
                TMeeting& meeting = meetings[static_cast<std::size_t>(row) * width + column];
                const long double depth = w[0] * a.Depth + w[1] * b.Depth + w[2] * c.Depth;
                ++meeting.Count;
                meeting.EdgeMargin = std::min(meeting.EdgeMargin, margin);
                if (depth > meeting.Depth) {
                    meeting.DepthGap = std::min(meeting.DepthGap, depth - meeting.Depth);
                    meeting.Depth = depth;
                    meeting.Nearest = static_cast<int>(t);
                } else {
                    meeting.DepthGap = std::min(meeting.DepthGap, meeting.Depth - depth);
                }
            }
        }
    }
    return meetings;
}

// Surfaces that fold over themselves: a saddle and a tilted plane taken as one grid, every other
// curve along x from each, so that the grid folds wherever they cross; the higher of the two; a
// ripple; and a surface with a hole through which the underside shows.
double Saddle(double x, double y) { return 0.4 * (x * x - y * y); }
double Tilted(double x, double y) { return 0.8 * x + 0.3 * y; }

TEST(FilledSurface, EveryPixelHoldsTheColourOfTheNearestTriangle)
{
    struct TSurfaceCase {
        const char* Name;
        TSurface Surface;
    };
    const TSurfaceCase surfaces[] = {
        {"saddle and plane interleaved", [](double x, double y, int, int iy) { return iy % 2 ? Saddle(x, y) : Tilted(x, y); }},
        {"saddle above plane", [](double x, double y, int, int) { return std::max(Saddle(x, y), Tilted(x, y)); }},
        {"ripple", [](double x, double y, int, int) { return std::sin(2.5 * x) * std::cos(2.5 * y); }},
        {"steep sheet with a hole",
         [](double x, double y, int, int) { return x * x + y * y < 1.0 ? UndefinedZ : 2.0 * std::sin(3.0 * x + y); }},
    };
    const TProjection projections[] = {Default, FromBelow, Grazing, Turned};
    for (const TSurfaceCase& surface : surfaces) {
        for (const TProjection& projection : projections) {
            SCOPED_TRACE(std::string(surface.Name) + " seen from " + std::to_string(projection.ProjI1) + "," +
                         std::to_string(projection.ProjI2));
            const TSurfacePicture picture = Filled(GridOf(surface.Surface, 16), projection);
            constexpr int Width = 180;
            constexpr int Height = 150;
            const TView3D view = Drawn(picture, Width, Height);
            const TLandedTriangles landed = LandTriangles(picture, view);
            const std::vector<TMeeting> meetings = Meetings(landed, Width, Height);
            int checked = 0;
            int contested = 0;
            for (int row = 0; row < Height; ++row) {
                for (int column = 0; column < Width; ++column) {
                    const TMeeting& meeting = meetings[static_cast<std::size_t>(row) * Width + column];
                    const TColor pixel = PixelAt(view.Image, column, row);
                    if (meeting.Count == 0) {
                        ASSERT_EQ(pixel, White) << column << "," << row;
                        continue;
                    }
                    // On a shared side, or where two triangles meet at nearly the same depth, either
                    // answer is right.
                    if (meeting.EdgeMargin < 1e-6 || meeting.DepthGap < 1e-9L) continue;
                    ++checked;
                    contested += meeting.Count > 1;
                    ASSERT_EQ(pixel, landed.Colours[meeting.Nearest]) << column << "," << row << " holds "
                                                                       << meeting.Count << " triangles";
                }
            }
            EXPECT_GT(checked, 2000);
            if (projection.ProjI1 == Grazing.ProjI1 && projection.ProjI2 == Grazing.ProjI2) {
                EXPECT_GT(contested, 0);
            }
        }
    }
}

// Holes stay empty and the picture cut to a height range is filled only within it: a tilted plane
// seen straight down, z = x, its points left of x = -1 undefined and the heights cut at 1.
TEST(FilledSurface, HolesAndWhatLiesBeyondTheRangeStayEmpty)
{
    const TSurfaceGrid grid = GridOf([](double x, double, int, int) { return x < -1.0 ? UndefinedZ : x; }, 20);
    const TView3D view = Drawn(Filled(grid, TopDown, {.Low = std::nullopt, .High = 1.0}), 200, 160);
    int filled = 0;
    for (int row = 0; row < view.Image.Height(); ++row) {
        for (int column = 0; column < view.Image.Width(); ++column) {
            const double x = static_cast<double>(-4.0L + (column - view.UnroundedColumn(-4.0)) /
                                                             (view.UnroundedColumn(4.0) - view.UnroundedColumn(-4.0)) * 8.0L);
            const double y = static_cast<double>(
                -3.5L + (row - view.UnroundedRow(-3.5)) / (view.UnroundedRow(3.5) - view.UnroundedRow(-3.5)) * 7.0L);
            const TColor pixel = PixelAt(view.Image, column, row);
            // The cells with a corner left of -1 are holes: the first defined x value is -1.
            const bool clearlyIn = x > -1.0 + 0.05 && x < 1.0 - 0.05 && std::fabs(y) < 2.5 - 0.05;
            const bool clearlyOut = x < -1.0 - 0.05 || x > 1.0 + 0.05 || std::fabs(y) > 2.5 + 0.05;
            if (clearlyIn) {
                ++filled;
                ASSERT_NE(pixel, White) << column << "," << row;
            }
            if (clearlyOut) {
                ASSERT_EQ(pixel, White) << column << "," << row << " at x = " << x;
            }
        }
    }
    EXPECT_GT(filled, 1000);
}

// On a fine grid the mesh keeps every k-th curve and the last, k the fewest that leaves at most 40
// steps between them: a level plane seen straight down on 82 steps has its lines along every third
// x and y value and along the last, and none between.
TEST(FilledSurface, FineGridsMeshEveryKthCurveAndTheLast)
{
    TSurfacePicture picture = Filled(GridOf([](double, double, int, int) { return 0.5; }, 82), TopDown);
    picture.Surface.Mesh = true;
    const TView3D view = Drawn(picture, 400, 350);
    const auto landed = [&](double x, double y) { return Land(view, {x, y, 0.5}); };
    for (int k = 1; k < 82; ++k) {
        const bool kept = k % 3 == 0;
        const double value = picture.Grid.XValues[k];
        SCOPED_TRACE(k);
        // Halfway between two y values, off every line along x.
        const TLanded alongY = landed(value, (picture.Grid.YValues[40] + picture.Grid.YValues[41]) / 2);
        const TLanded alongX = landed((picture.Grid.XValues[40] + picture.Grid.XValues[41]) / 2, picture.Grid.YValues[k]);
        EXPECT_EQ(PixelAt(view.Image, static_cast<int>(std::lround(alongY.Column)), static_cast<int>(std::lround(alongY.Row))) ==
                      MeshGrey,
                  kept);
        EXPECT_EQ(PixelAt(view.Image, static_cast<int>(std::lround(alongX.Column)), static_cast<int>(std::lround(alongX.Row))) ==
                      MeshGrey,
                  kept);
    }
    // The last curve each way closes the outline.
    const TLanded last = landed(picture.Grid.XValues[82], 0.03);
    EXPECT_EQ(PixelAt(view.Image, static_cast<int>(std::lround(last.Column)), static_cast<int>(std::lround(last.Row))), MeshGrey);
}

}  // namespace
