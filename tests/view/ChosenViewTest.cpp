// Views chosen by what they show: by angle, heights scaled to fit, the 2-D scale fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "surface/SurfaceGrid.h"
#include "view/ChosenView.h"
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

// Every sampled point lies inside the fitted window, 5 % of the extent in from an edge in the
// direction that decides the unit, and a unit is as long across as up.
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
        // Centred, and the tighter direction has exactly 5 % on each side.
        EXPECT_NEAR(window->WindowX1 + window->WindowX2, minU + maxU, 1e-12);
        EXPECT_NEAR(window->WindowY1 + window->WindowY2, minV + maxV, 1e-12);
        const double marginU = (minU - window->WindowX1) / (maxU - minU);
        const double marginV = (minV - window->WindowY1) / (maxV - minV);
        EXPECT_NEAR(std::min(marginU, marginV), 0.05, 1e-12);
        EXPECT_GE(std::max(marginU, marginV), 0.05 - 1e-12);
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
    EXPECT_NEAR(window->WindowY2 - window->WindowY1, 2.2, 1e-12);

    TSurfaceGrid point;
    point.Reset({1.0}, {1.0});
    point.ZValues = {5.0};
    point.SampledCurves = 1;
    EXPECT_FALSE(WindowFitting(point, ProjectionSeenFrom(30, 30), 600, 500).has_value());
    point.SampledCurves = 0;
    EXPECT_FALSE(WindowFitting(point, ProjectionSeenFrom(30, 30), 600, 500).has_value());
}

}  // namespace
