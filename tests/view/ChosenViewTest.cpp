// Views chosen by what they show: by angle, heights scaled to fit, the 2-D scale fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/ChosenView.h"
#include "view/PixelMapping.h"
#include "view/SurfacePicture.h"
#include "view/View3D.h"

using namespace surfplot;

namespace {

// The grid of the default boundary, -2.5 to 2.5 both ways, every curve sampled from `surface`.
template <class TSurface>
TSurfaceGrid GridOf(TSurface surface, double lower = -2.5, double upper = 2.5)
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(lower, upper).Values, WalkGridAxis(lower, upper).Values);
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = surface(grid.XValues[ix], grid.YValues[iy]);
    }
    grid.SampledCurves = grid.CountX();
    return grid;
}

// The pixels of the first and last column and row that are not white.
int InkedEdgePixels(const TRaster& raster)
{
    const auto inked = [&](int column, int row) {
        const std::uint8_t* pixel = raster.Row(row) + 3 * column;
        return pixel[0] != 255 || pixel[1] != 255 || pixel[2] != 255;
    };
    int count = 0;
    for (int column = 0; column < raster.Width(); ++column) count += inked(column, 0) + inked(column, raster.Height() - 1);
    for (int row = 1; row + 1 < raster.Height(); ++row) count += inked(0, row) + inked(raster.Width() - 1, row);
    return count;
}

struct TAngleCase {
    long double Azimuth;
    long double Elevation;
    std::optional<TProjection> Exact;  // where every sine and cosine is 0 or 1
};

// i' = (-sin a, -sin e cos a), j' = (cos a, -sin e sin a), k' = (0, cos e): exact at whole
// quarters, within rounding of the formula elsewhere.
TEST(ChosenView, ProjectionSeenFromTheAngles)
{
    const TAngleCase rows[] = {
        {0, 0, TProjection{0, 0, 1, 0, 0, 1}},
        {0, 90, TProjection{0, -1, 1, 0, 0, 0}},
        {90, 0, TProjection{-1, 0, 0, 0, 0, 1}},
        {-90, -90, TProjection{1, 0, 0, -1, 0, 0}},
        {720, 0, TProjection{0, 0, 1, 0, 0, 1}},
        {30, 20, std::nullopt},
        {-60, 30, std::nullopt},
        {400, -45, std::nullopt},
        {1e6 + 0.5, 89.5, std::nullopt},
    };
    for (const TAngleCase& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<double>(row.Azimuth)) + ", " +
                     std::to_string(static_cast<double>(row.Elevation)));
        const TProjection p = ProjectionSeenFrom(row.Azimuth, row.Elevation);
        if (row.Exact) {
            EXPECT_EQ(p, *row.Exact);
            for (const double value : {p.ProjI1, p.ProjI2, p.ProjJ1, p.ProjJ2, p.ProjK1, p.ProjK2}) {
                EXPECT_FALSE(value == 0.0 && std::signbit(value)) << "a field would show -0";
            }
            continue;
        }
        const long double degree = std::numbers::pi_v<long double> / 180;
        const long double a = std::fmod(row.Azimuth, 360.0L) * degree, e = row.Elevation * degree;
        const long double expected[] = {-std::sin(a), -std::sin(e) * std::cos(a), std::cos(a),
                                        -std::sin(e) * std::sin(a), 0.0L, std::cos(e)};
        const double got[] = {p.ProjI1, p.ProjI2, p.ProjJ1, p.ProjJ2, p.ProjK1, p.ProjK2};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], static_cast<double>(expected[k]), 1e-15) << k;
    }
}

// Auto heights span three quarters of the larger of the x and y ranges; a surface with no height
// range, or none sampled, keeps its heights.
TEST(ChosenView, HeightScaleToFitTheRanges)
{
    const struct {
        const char* Name;
        TSurfaceGrid Grid;
        long double Factor;
    } rows[] = {
        {"flat", GridOf([](double x, double) { return (x + 2.5) / 50; }), 0.75L * 5 / 0.1L},
        {"tall", GridOf([](double x, double y) { return 10 * x * y; }), 0.75L * 5 / 125},
        {"level", GridOf([](double, double) { return 3.0; }), 1.0L},
        {"wide in y", GridOf([](double, double y) { return y; }, -1, 1), 0.75L},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(static_cast<double>(HeightScaleToFit(row.Grid)), static_cast<double>(row.Factor),
                    1e-12 * static_cast<double>(row.Factor))
            << row.Name;
    }
    TSurfaceGrid unsampled = GridOf([](double x, double) { return x; });
    unsampled.SampledCurves = 0;
    EXPECT_EQ(HeightScaleToFit(unsampled), 1.0L);

    const TProjection scaled = ScaledHeights({-0.6, -0.6, 1, 0, 0.25, 1}, 4);
    EXPECT_EQ(scaled, (TProjection{-0.6, -0.6, 1, 0, 1, 4}));
}

// Every sampled point lies inside the fitted window, and a unit is as long across as up. On the
// pixels, the points lie in the middle of the span of pixel centres, 5 % of their extent in from
// its ends in the direction that decides the unit.
TEST(ChosenView, FittedWindowHoldsEveryPointWithEqualUnits)
{
    const TProjection defaultProjection{-0.6, -0.6, 1, 0, 0, 1};
    const struct {
        const char* Name;
        TSurfaceGrid Grid;
        TProjection Projection;
        int Width;
        int Height;
    } rows[] = {
        {"runs off", GridOf([](double x, double y) { return x * x - y * y; }), defaultProjection, 600, 500},
        {"cut off", GridOf([](double x, double y) { return 10 * std::exp(-x * x - y * y); }), defaultProjection, 600, 500},
        {"flat", GridOf([](double x, double y) { return std::exp(-x * x - y * y) / 10; }), defaultProjection, 600, 500},
        {"tall narrow picture", GridOf([](double x, double y) { return x * y; }), defaultProjection, 100, 700},
        {"top view", GridOf([](double x, double y) { return x * y; }), ProjectionSeenFrom(0, 90), 600, 500},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::optional<TWorldWindow> window = WindowFitting(row.Grid, row.Projection, row.Width, row.Height);
        ASSERT_TRUE(window.has_value());
        const double across = window->WindowX2 - window->WindowX1;
        const double up = window->WindowY2 - window->WindowY1;
        EXPECT_NEAR(across / row.Width, up / row.Height, 1e-12 * across / row.Width);
        double minU = INFINITY, maxU = -INFINITY, minV = INFINITY, maxV = -INFINITY;
        for (int ix = 0; ix < row.Grid.CountX(); ++ix) {
            for (int iy = 0; iy < row.Grid.CountY(); ++iy) {
                const TPlanePoint point = ProjectParallel(row.Projection, row.Grid.PointAt(ix, iy));
                minU = std::min(minU, point.U), maxU = std::max(maxU, point.U);
                minV = std::min(minV, point.V), maxV = std::max(maxV, point.V);
            }
        }
        // Columns from 0 to width - 1 and rows from 0 to height - 1 are the pixel centres.
        const TPixelMapping mapping = PixelMappingOf(*window, row.Width, row.Height);
        const long double left = mapping.UnroundedColumn(minU), right = mapping.UnroundedColumn(maxU);
        const long double top = mapping.UnroundedRow(maxV), bottom = mapping.UnroundedRow(minV);
        EXPECT_NEAR(static_cast<double>(left + right), row.Width - 1, 1e-9);
        EXPECT_NEAR(static_cast<double>(top + bottom), row.Height - 1, 1e-9);
        const double marginAcross = static_cast<double>(left / (right - left));
        const double marginUp = static_cast<double>(top / (bottom - top));
        EXPECT_NEAR(std::min(marginAcross, marginUp), 0.05, 1e-9);
        EXPECT_GE(std::max(marginAcross, marginUp), 0.05 - 1e-9);
    }
}

// Whatever the picture's size, from the smallest on, the fitted surface leaves the first and last
// column and row white: the margins are alike on all four sides.
TEST(ChosenView, FittedPictureLeavesEveryEdgePixelWhite)
{
    std::vector<TPictureSize> sizes;
    for (int width = SmallestPictureSide; width <= 40; ++width) {
        for (int height = SmallestPictureSide; height <= 40; ++height) sizes.push_back({width, height});
    }
    for (const TPictureSize thin : {TPictureSize{16, 400}, TPictureSize{400, 16}, TPictureSize{17, 1000},
                                    TPictureSize{1000, 17}, TPictureSize{16, 8192}, TPictureSize{8192, 16}}) {
        sizes.push_back(thin);
    }
    const TProjection defaultProjection{-0.6, -0.6, 1, 0, 0, 1};
    const struct {
        const char* Name;
        TSurfaceGrid Grid;
        TProjection Projection;
        TSurfaceKind Kind;
    } rows[] = {
        {"bump", GridOf([](double x, double y) { return std::exp(-x * x - y * y); }), defaultProjection, TSurfaceKind::Wire},
        {"saddle, filled", GridOf([](double x, double y) { return x * x - y * y; }), ProjectionSeenFrom(30, 25),
         TSurfaceKind::Filled},
        {"top view", GridOf([](double x, double y) { return x * y; }), ProjectionSeenFrom(0, 90), TSurfaceKind::Wire},
    };
    TSurfaceRenderer renderer;
    TView3D view;
    for (const auto& row : rows) {
        TSurfacePicture picture;
        picture.Grid = row.Grid;
        picture.Setting.Projection = row.Projection;
        picture.Surface.Kind = row.Kind;
        for (const TPictureSize size : sizes) {
            SCOPED_TRACE(std::string(row.Name) + " at " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
            picture.Setting.Window = WindowFitting(picture.Grid, row.Projection, size.Width, size.Height).value();
            view.SetImageSize(size.Width, size.Height);
            renderer.Draw(picture, view);
            const int inked = InkedEdgePixels(view.Image);
            EXPECT_EQ(inked, 0);
            if (inked != 0) return;  // one size shows the fault
        }
    }
}

// A top view of a square surface is square on the picture.
TEST(ChosenView, TopViewOfASquareIsSquare)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return x + y; });
    const TProjection top = ProjectionSeenFrom(0, 90);
    const std::optional<TWorldWindow> window = WindowFitting(grid, top, 600, 500);
    ASSERT_TRUE(window.has_value());
    TView3D view;
    view.SetImageSize(600, 500);
    view.SetWorldWindow(window->WindowX1, window->WindowX2, window->WindowY1, window->WindowY2);
    const TPixelPoint corner00 = view.PixelOf(ProjectParallel(top, grid.PointAt(0, 0)));
    const TPixelPoint corner11 = view.PixelOf(ProjectParallel(top, grid.PointAt(40, 40)));
    EXPECT_EQ(std::abs(corner11.Column - corner00.Column), std::abs(corner11.Row - corner00.Row));
}

// With no extent one way the other's unit serves; with none either way, or nothing sampled, no fit.
TEST(ChosenView, ZeroExtentsTakeTheOtherUnitOrNoFit)
{
    TSurfaceGrid line;
    line.Reset({-1.0, 0.0, 1.0}, {2.0});
    line.ZValues = {0.0, 0.0, 0.0};
    line.SampledCurves = 3;
    // Seen from the top, the line along x runs up the picture only.
    const std::optional<TWorldWindow> window = WindowFitting(line, ProjectionSeenFrom(0, 90), 600, 500);
    ASSERT_TRUE(window.has_value());
    EXPECT_NEAR((window->WindowX2 - window->WindowX1) / 600, (window->WindowY2 - window->WindowY1) / 500, 1e-15);
    // 2.2 spans the 499 rows between the first row's centre and the last's.
    EXPECT_NEAR(window->WindowY2 - window->WindowY1, 2.2 * 500 / 499, 1e-12);

    TSurfaceGrid point;
    point.Reset({1.0}, {1.0});
    point.ZValues = {5.0};
    point.SampledCurves = 1;
    EXPECT_FALSE(WindowFitting(point, ProjectionSeenFrom(30, 30), 600, 500).has_value());
    point.SampledCurves = 0;
    EXPECT_FALSE(WindowFitting(point, ProjectionSeenFrom(30, 30), 600, 500).has_value());
}

}  // namespace
