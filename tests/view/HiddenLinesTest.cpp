// The hidden-line drawing against the plain wireframe of the same grid: it only leaves pixels out
// or draws them blue, it hides what a surface known to hide, and its pieces are its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DefaultView.h"
#include "PixelSet.h"
#include "view/HiddenLines.h"
#include "view/PixelWalk.h"
#include "surface/SurfaceGrid.h"
#include "view/Wireframe.h"

using namespace surfplot;
using surfplot::testing_view::TPixel;

namespace {

using TSurface = std::function<double(double x, double y)>;
// Pixels by colour, read back from a raster: every pixel that is not white.
using TPicture = std::map<TPixel, TColor>;

constexpr TColor Red = SurfaceRed;
constexpr TColor Blue = UndersideBlue;

// The grid the sweep samples over [lower, upper]^2, z from `surface`, the first `sampled` curves
// along y sampled (all when negative). Unsampled values hold NaN: drawing must never read them.
TSurfaceGrid GridOf(const TSurface& surface, double lower = -2.5, double upper = 2.5, int sampled = -1)
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(lower, upper).Values, WalkGridAxis(lower, upper).Values);
    grid.SampledCurves = sampled < 0 ? grid.CountX() : sampled;
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            grid.Z(ix, iy) = ix < grid.SampledCurves ? surface(grid.XValues[ix], grid.YValues[iy])
                                                      : std::numeric_limits<double>::quiet_NaN();
        }
    }
    return grid;
}

TProjection ProjectionOf(double i1, double i2, double j1, double j2, double k1, double k2)
{
    return {i1, i2, j1, j2, k1, k2};
}

using testing_view::DefaultProjection;
const TProjection FromBelow = ProjectionOf(-0.6, 0.6, 1, 0, 0, 1);

// The start-up window unless told otherwise.
struct TWindow {
    double X1 = testing_view::DefaultWindow.WindowX1;
    double X2 = testing_view::DefaultWindow.WindowX2;
    double Y1 = testing_view::DefaultWindow.WindowY1;
    double Y2 = testing_view::DefaultWindow.WindowY2;
};

TView3D ViewOf(const TProjection& projection, const TWindow& window = {})
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    view.FillImage(255, 255, 255);
    view.SetWorldWindow(window.X1, window.X2, window.Y1, window.Y2);
    view.Projection = projection;
    return view;
}

TPicture PictureOf(const TRaster& raster)
{
    TPicture picture;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) continue;
            picture[{c, r}] = TColor{pixel[2], pixel[1], pixel[0]};
        }
    }
    return picture;
}

TPicture Plain(const TSurfaceGrid& grid, const TProjection& projection, const TWindow& window = {})
{
    TView3D view = ViewOf(projection, window);
    TWireframe().DrawCurves(grid, view, Red);
    return PictureOf(view.Image);
}

TPicture Removed(const TSurfaceGrid& grid, const TProjection& projection, const TWindow& window = {})
{
    TView3D view = ViewOf(projection, window);
    THiddenLineDrawing().Draw(grid, view);
    return PictureOf(view.Image);
}

int CountOf(const TPicture& picture, TColor colour)
{
    int count = 0;
    for (const auto& [pixel, pixelColour] : picture) count += pixelColour == colour;
    return count;
}

TPicture AllIn(const TPicture& picture, TColor colour)
{
    TPicture recoloured = picture;
    for (auto& entry : recoloured) entry.second = colour;
    return recoloured;
}

// Every pixel of `removed` is red or blue and a pixel of `plain`.
void ExpectWithinPlain(const TPicture& removed, const TPicture& plain)
{
    int outside = 0;
    int otherColour = 0;
    for (const auto& [pixel, colour] : removed) {
        outside += !plain.contains(pixel);
        otherColour += !(colour == Red || colour == Blue);
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(otherColour, 0);
}

struct TSurfaceCase {
    std::string Name;
    TSurface Surface;
};

const std::vector<TSurfaceCase>& Surfaces()
{
    static const std::vector<TSurfaceCase> surfaces = {
        {"gauss", [](double x, double y) { return std::exp(-x * x - y * y); }},
        {"ripple", [](double x, double y) { const double r = std::sqrt(x * x + y * y); return std::cos(3 * r) * std::exp(-r * r / 4); }},
        {"saddle", [](double x, double y) { return (x * x - y * y) / 5; }},
        {"spike", [](double x, double y) { return std::fabs(x) < 0.1 && std::fabs(y) < 0.1 ? 2.0 : 0.0; }},
        {"steps", [](double x, double y) { return std::floor(x) * 0.3 + (y > 0.5 ? 1.0 : 0.0); }},
        {"waves", [](double x, double y) { return std::sin(3 * x) * std::cos(2 * y); }},
    };
    return surfaces;
}

// A projection with every component drawn from [-1.2, 1.2], in the order i', j', k'.
TProjection RandomProjection(std::mt19937& random)
{
    std::uniform_real_distribution<double> component(-1.2, 1.2);
    TProjection p;
    p.ProjI1 = component(random);
    p.ProjI2 = component(random);
    p.ProjJ1 = component(random);
    p.ProjJ2 = component(random);
    p.ProjK1 = component(random);
    p.ProjK2 = component(random);
    return p;
}

// Named projections, then random ones from a fixed seed.
std::vector<std::pair<std::string, TProjection>> Projections()
{
    std::vector<std::pair<std::string, TProjection>> projections = {
        {"default", DefaultProjection},
        {"from below", FromBelow},
        {"from the other side", ProjectionOf(0.6, 0.6, -1, 0, 0, 1)},
        {"steep", ProjectionOf(-0.3, -0.8, 0.9, -0.3, 0, 0.7)},
        {"side view, i2 = j2 = 0", ProjectionOf(-0.6, 0, 1, 0, 0, 1)},
        {"all on one line", ProjectionOf(1, 1, 0.5, 0.5, -1, -1)},
        {"top view", ProjectionOf(1, 0, 0, 1, 0, 0)},
    };
    std::mt19937 random(20240611);
    for (int k = 0; k < 12; ++k) projections.emplace_back("random " + std::to_string(k), RandomProjection(random));
    return projections;
}

TEST(HiddenLines, DrawsOnlyPixelsOfThePlainPictureInRedOrBlue)
{
    for (const TSurfaceCase& surface : Surfaces()) {
        const TSurfaceGrid grid = GridOf(surface.Surface);
        for (const auto& [name, projection] : Projections()) {
            SCOPED_TRACE(surface.Name + ", " + name);
            ExpectWithinPlain(Removed(grid, projection), Plain(grid, projection));
        }
    }
}

struct TPlaneCase {
    std::string Name;
    TSurface Surface;
    TProjection Projection;
};

// Planes and a gentle bump, seen from above at angles steeper than any of their slopes: nothing
// is hidden, so every pixel of the plain picture stays, red; corners included.
TEST(HiddenLines, SurfaceWithNothingHiddenIsThePlainPicture)
{
    const TPlaneCase rows[] = {
        {"level plane", [](double, double) { return 0.5; }, DefaultProjection},
        {"tilted plane", [](double x, double y) { return 0.2 * x - 0.15 * y; }, DefaultProjection},
        {"level plane, steep view", [](double, double) { return 0.0; }, ProjectionOf(-0.3, -0.8, 0.9, -0.3, 0, 0.7)},
        {"level plane, top view", [](double, double) { return 0.0; }, ProjectionOf(0.8, 0.1, -0.2, 0.7, 0, 0)},
        {"level plane, k' pointing down", [](double, double) { return 0.3; }, ProjectionOf(-0.6, -0.6, 1, 0, 0, -1)},
        {"gentle bump", [](double x, double y) { return 0.2 * std::exp(-x * x - y * y); }, DefaultProjection},
        {"gentle waves", [](double x, double y) { return 0.05 * std::sin(2 * x) * std::cos(3 * y); }, DefaultProjection},
    };
    for (const TPlaneCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const TSurfaceGrid grid = GridOf(row.Surface);
        const TPicture plain = Plain(grid, row.Projection);
        ASSERT_GT(plain.size(), 1000u);
        EXPECT_TRUE(Removed(grid, row.Projection) == plain);
    }
}

// The same surfaces seen from below: the same pixels, every one blue.
TEST(HiddenLines, SurfaceSeenFromBelowWithNothingHiddenIsThePlainPictureInBlue)
{
    const TPlaneCase rows[] = {
        {"level plane", [](double, double) { return 0.5; }, FromBelow},
        {"tilted plane", [](double x, double y) { return 0.2 * x - 0.15 * y; }, FromBelow},
        {"gentle bump", [](double x, double y) { return 0.2 * std::exp(-x * x - y * y); }, FromBelow},
    };
    for (const TPlaneCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const TSurfaceGrid grid = GridOf(row.Surface);
        const TPicture plain = Plain(grid, row.Projection);
        ASSERT_GT(plain.size(), 1000u);
        EXPECT_TRUE(Removed(grid, row.Projection) == AllIn(plain, Blue));
    }
}

// A grid of 201 x 201 values, 0.025 apart: 80,000 triangles, more than 16-bit triangle numbers
// hold, so the drawing numbers them in 32 bits. The same rules hold there.
TEST(HiddenLines, FineGridsBeyondSixteenBitTriangleNumbersFollowTheSameRules)
{
    std::vector<double> values;
    for (int k = 0; k <= 200; ++k) values.push_back(-2.5 + 0.025 * k);
    const auto fineGrid = [&values](const TSurface& surface) {
        TSurfaceGrid grid;
        grid.Reset(values, values);
        grid.SampledCurves = grid.CountX();
        for (int ix = 0; ix < grid.CountX(); ++ix) {
            for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = surface(values[ix], values[iy]);
        }
        return grid;
    };
    const TSurfaceGrid bump = fineGrid([](double x, double y) { return 0.2 * std::exp(-x * x - y * y); });
    EXPECT_TRUE(Removed(bump, DefaultProjection) == Plain(bump, DefaultProjection));
    EXPECT_TRUE(Removed(bump, FromBelow) == AllIn(Plain(bump, FromBelow), Blue));

    const TSurfaceGrid peak = fineGrid([](double x, double y) { return 2.5 * std::exp(-8 * (x * x + y * y)); });
    const TPicture plain = Plain(peak, DefaultProjection);
    const TPicture removed = Removed(peak, DefaultProjection);
    EXPECT_LT(removed.size(), plain.size());  // the peak hides some of the plane behind it
    for (const auto& [pixel, colour] : removed) EXPECT_TRUE(plain.count(pixel) == 1) << pixel.first << ", " << pixel.second;
}

// The seen pixels of each edge of the grid, by its ends' grid indices.
using TSeenPixels = std::map<std::pair<TPixel, TPixel>, int>;

TSeenPixels SeenPixelsByEdge(const TSurfaceGrid& grid, const TProjection& projection)
{
    const TView3D view = ViewOf(projection);
    // Edges are found by the unrounded pixel of their ends, which the grid's points give.
    std::map<std::pair<long double, long double>, TPixel> pointAt;
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            if (!grid.Defined(grid.IndexOf(ix, iy))) continue;
            const TPlanePoint plane = view.ProjectParallel(grid.PointAt(ix, iy));
            pointAt[{view.UnroundedColumn(plane.U), view.UnroundedRow(plane.V)}] = {ix, iy};
        }
    }
    TSeenPixels seen;
    THiddenLineDrawing().ForEachVisiblePiece(grid, view, [&](const TVisiblePiece& piece) {
        TPixel from = pointAt.at({piece.FromColumn, piece.FromRow});
        TPixel to = pointAt.at({piece.ToColumn, piece.ToRow});
        if (to < from) std::swap(from, to);
        seen[{from, to}] += piece.Last - piece.First + 1;
    });
    return seen;
}

// A narrow peak 2.5 high on a level plane, seen from the default direction d = (1, 0.6, 0.6): the
// line of sight from the plane around (-1, -0.6, 0) runs through the peak's lower part. Those
// edges are seen whole on the level plane alone and not at all with the peak in front of them.
TEST(HiddenLines, TallPeakHidesThePlaneBehindIt)
{
    const TSurfaceGrid level = GridOf([](double, double) { return 0.0; });
    const TSurfaceGrid peak = GridOf([](double x, double y) { return 2.5 * std::exp(-8 * (x * x + y * y)); });
    const TSeenPixels seenLevel = SeenPixelsByEdge(level, DefaultProjection);
    const TSeenPixels seenPeak = SeenPixelsByEdge(peak, DefaultProjection);
    const auto near = [&](TPixel point, double x, double y, double radius) {
        return std::hypot(level.XValues[point.first] - x, level.YValues[point.second] - y) <= radius;
    };
    int behind = 0;
    int front = 0;
    for (const auto& [edge, pixels] : seenLevel) {
        if (near(edge.first, -1.0, -0.6, 0.2) && near(edge.second, -1.0, -0.6, 0.2)) {
            ++behind;
            EXPECT_FALSE(seenPeak.contains(edge)) << edge.first.first << ", " << edge.first.second;
        }
        // The plane in front of the peak, toward the viewer, is seen as on the level plane.
        if (near(edge.first, 1.2, 0.7, 0.3) && near(edge.second, 1.2, 0.7, 0.3)) {
            ++front;
            EXPECT_EQ(seenPeak.count(edge) ? seenPeak.at(edge) : 0, pixels);
        }
    }
    EXPECT_GT(behind, 6);
    EXPECT_GT(front, 10);
    // The peak's face toward the viewer is seen.
    int peakFace = 0;
    for (const auto& [edge, pixels] : seenPeak) peakFace += near(edge.first, 0.2, 0.1, 0.15) ? pixels : 0;
    EXPECT_GT(peakFace, 50);
}

TEST(HiddenLines, SaddleShowsBothSides)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return (x * x - y * y) / 5; });
    const TWindow wide{-6, 6, -3.4, 3.4};
    const TPicture removed = Removed(grid, DefaultProjection, wide);
    ExpectWithinPlain(removed, Plain(grid, DefaultProjection, wide));
    EXPECT_GT(CountOf(removed, Red), 2000);
    EXPECT_GT(CountOf(removed, Blue), 1000);
}

// Views that see the surface edge-on: nothing divides by zero, and with every point on one line
// of the drawing plane nothing covers anything, so every plain pixel stays.
TEST(HiddenLines, SideViewsKeepToThePlainPixels)
{
    const TPlaneCase rows[] = {
        {"plane edge-on, i2 = j2 = 0", [](double, double) { return 0.5; }, ProjectionOf(-0.6, 0, 1, 0, 0, 1)},
        {"bump, i2 = j2 = 0", [](double x, double y) { return std::exp(-x * x - y * y); }, ProjectionOf(-0.6, 0, 1, 0, 0, 1)},
        {"along x only", [](double x, double y) { return std::sin(x + y); }, ProjectionOf(1, 0, 0, 0, 0, 1)},
        {"all on one line", [](double x, double y) { return x * y; }, ProjectionOf(1, 1, 0.5, 0.5, -1, -1)},
        {"all on one point", [](double x, double y) { return x * y; }, ProjectionOf(0, 0, 0, 0, 0, 0)},
    };
    for (const TPlaneCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const TSurfaceGrid grid = GridOf(row.Surface);
        const TPicture plain = Plain(grid, row.Projection);
        const TPicture removed = Removed(grid, row.Projection);
        ExpectWithinPlain(removed, plain);
        EXPECT_FALSE(removed.empty());
    }
    const TSurfaceGrid grid = GridOf([](double x, double y) { return x * y; });
    const TProjection oneLine = ProjectionOf(1, 1, 0.5, 0.5, -1, -1);
    EXPECT_TRUE(Removed(grid, oneLine) == Plain(grid, oneLine));
}

// Sampling stopped part way: only the curves along y sampled are drawn, and the cells between
// them hide what lies behind. The unsampled values are NaN, so reading one would show.
TEST(HiddenLines, PartialPictureDrawsTheSampledCurvesAndHidesBehindTheirCells)
{
    for (const int sampled : {0, 1, 2, 17, 40}) {
        SCOPED_TRACE(sampled);
        const TSurfaceGrid level = GridOf([](double, double) { return 0.0; }, -2.5, 2.5, sampled);
        EXPECT_TRUE(Removed(level, DefaultProjection) == Plain(level, DefaultProjection));
        // With fewer than two curves there is no cell, so no side to show: the plain picture.
        const TPicture plainFromBelow = Plain(level, FromBelow);
        EXPECT_TRUE(Removed(level, FromBelow) == (sampled < 2 ? plainFromBelow : AllIn(plainFromBelow, Blue)));
    }
    // A wall across the first curves hides the curves behind it; half the grid sampled.
    const TSurface wall = [](double x, double) { return x < -1.4 ? 2.0 : 0.0; };
    const TSurfaceGrid partial = GridOf(wall, -2.5, 2.5, 21);
    const TPicture plain = Plain(partial, ProjectionOf(0.6, 0.6, 1, 0, 0, 1));
    const TPicture removed = Removed(partial, ProjectionOf(0.6, 0.6, 1, 0, 0, 1));
    ExpectWithinPlain(removed, plain);
    EXPECT_LT(removed.size() + 500, plain.size());
}

// A vertical mirror (y2 < y1) maps every row r to 500 - r exactly, and DrawLine's pixels mirror
// with it: the picture is the mirror image of the unreversed one, pixel for pixel and colour for
// colour. A horizontal mirror (x2 < x1) changes which end DrawLine starts from, and so the pixel
// chosen at an exact half: there the colour of each edge is checked, and the count of pixels
// kept.
TEST(HiddenLines, ReversedWindowMirrorsThePicture)
{
    for (const TSurfaceCase& surface : Surfaces()) {
        const TSurfaceGrid grid = GridOf(surface.Surface, -2, 2);
        for (const TProjection& projection : {DefaultProjection, FromBelow, ProjectionOf(-0.3, -0.8, 0.9, -0.3, 0, 0.7)}) {
            SCOPED_TRACE(surface.Name + ", i2 = " + std::to_string(projection.ProjI2));
            const TPicture upright = Removed(grid, projection, {-5, 5, -2.5, 2.5});
            TPicture mirrored;
            for (const auto& [pixel, colour] : upright) mirrored[{pixel.first, 500 - pixel.second}] = colour;
            EXPECT_TRUE(Removed(grid, projection, {-5, 5, 2.5, -2.5}) == mirrored);
        }
    }
}

// Per edge, keyed by its ends' unrounded pixels with the columns mirrored when `mirrored`: its
// colour and how many of its pixels are seen.
struct TEdgeSummary {
    TColor Colour;
    int Pixels = 0;
};
using TEdgeKey = std::pair<std::pair<long long, long long>, std::pair<long long, long long>>;

std::map<TEdgeKey, TEdgeSummary> EdgesOf(const TSurfaceGrid& grid, const TProjection& projection,
                                         const TWindow& window, bool mirrored)
{
    const TView3D view = ViewOf(projection, window);
    const auto keyOf = [mirrored](long double column, long double row) {
        const long double c = mirrored ? PictureWidth - column : column;
        return std::pair<long long, long long>(std::llround(c * 1e6L), std::llround(row * 1e6L));
    };
    std::map<TEdgeKey, TEdgeSummary> edges;
    THiddenLineDrawing().ForEachVisiblePiece(grid, view, [&](const TVisiblePiece& piece) {
        auto from = keyOf(piece.FromColumn, piece.FromRow);
        auto to = keyOf(piece.ToColumn, piece.ToRow);
        if (to < from) std::swap(from, to);
        TEdgeSummary& edge = edges[{from, to}];
        edge.Colour = piece.Colour;
        edge.Pixels += piece.Last - piece.First + 1;
    });
    return edges;
}

TEST(HiddenLines, HorizontallyReversedWindowKeepsEachEdgesColour)
{
    for (const TSurfaceCase& surface : Surfaces()) {
        const TSurfaceGrid grid = GridOf(surface.Surface, -2, 2);
        for (const TProjection& projection : {DefaultProjection, FromBelow}) {
            SCOPED_TRACE(surface.Name + ", i2 = " + std::to_string(projection.ProjI2));
            const auto upright = EdgesOf(grid, projection, {-5, 5, -2.5, 2.5}, false);
            const auto reversed = EdgesOf(grid, projection, {5, -5, -2.5, 2.5}, true);
            int pixelsUpright = 0;
            int pixelsReversed = 0;
            int inOneOnly = 0;
            for (const auto& [key, edge] : upright) {
                pixelsUpright += edge.Pixels;
                if (!reversed.contains(key)) {
                    inOneOnly += edge.Pixels;
                    continue;
                }
                EXPECT_EQ(edge.Colour, reversed.at(key).Colour);
            }
            for (const auto& [key, edge] : reversed) {
                pixelsReversed += edge.Pixels;
                if (!upright.contains(key)) inOneOnly += edge.Pixels;
            }
            EXPECT_NEAR(pixelsReversed, pixelsUpright, pixelsUpright / 100);
            EXPECT_LE(inOneOnly, 20);
        }
    }
}

// Draws the pieces as DrawLine would draw the part First..Last of each line.
class TPiecePainter {
public:
    explicit TPiecePainter(TRaster& image) : image_(image) {}

    void Paint(const TVisiblePiece& piece)
    {
        piece_ = piece;
        next_ = 0;
        WalkLineFromStart(piece.From, piece.To, *this);
    }
    std::int64_t RowAt(std::int64_t row) const { return row; }
    void Set(std::int64_t row, std::int64_t column)
    {
        if (next_ >= piece_.First && next_ <= piece_.Last) {
            std::uint8_t* pixel = image_.Row(static_cast<int>(row)) + 3 * column;
            pixel[0] = piece_.Colour.Blue;
            pixel[1] = piece_.Colour.Green;
            pixel[2] = piece_.Colour.Red;
        }
        ++next_;
    }

private:
    TRaster& image_;
    TVisiblePiece piece_;
    int next_ = 0;
};

TEST(HiddenLines, PiecesAreExactlyWhatDrawSets)
{
    for (const TSurfaceCase& surface : Surfaces()) {
        for (const int sampled : {-1, 23}) {
            const TSurfaceGrid grid = GridOf(surface.Surface, -2.5, 2.5, sampled);
            for (const auto& [name, projection] : Projections()) {
                SCOPED_TRACE(surface.Name + ", " + name + ", sampled " + std::to_string(sampled));
                TView3D drawn = ViewOf(projection);
                THiddenLineDrawing drawing;
                drawing.Draw(grid, drawn);
                TView3D painted = ViewOf(projection);
                TPiecePainter painter(painted.Image);
                bool wellFormed = true;
                drawing.ForEachVisiblePiece(grid, painted, [&](const TVisiblePiece& piece) {
                    wellFormed = wellFormed && piece.First <= piece.Last && !WalksFromSecondEnd(piece.From, piece.To) &&
                                 std::nearbyint(piece.FromColumn) == piece.From.Column &&
                                 std::nearbyint(piece.ToRow) == piece.To.Row;
                    painter.Paint(piece);
                });
                EXPECT_TRUE(wellFormed);
                EXPECT_TRUE(drawn.Image == painted.Image);
            }
        }
    }
}

// A sweep leaves the plain picture; removing the hidden lines from it redraws only where the two
// differ, and must give what drawing afresh gives. One drawing object serves every row, so that
// what an earlier row left in it cannot stand in for what a later row needs.
TEST(HiddenLines, RemovingFromThePlainPictureEqualsDrawingAfresh)
{
    THiddenLineDrawing reused;
    TWireframe plain;
    for (const TSurfaceCase& surface : Surfaces()) {
        for (const int sampled : {-1, 1, 23}) {
            const TSurfaceGrid grid = GridOf(surface.Surface, -2.5, 2.5, sampled);
            for (const auto& [name, projection] : Projections()) {
                for (const TWindow& window : {TWindow{}, TWindow{5, -5, 2.3, -2.3}}) {
                    SCOPED_TRACE(surface.Name + ", " + name + ", sampled " + std::to_string(sampled) +
                                 (window.X1 > window.X2 ? ", reversed window" : ""));
                    TView3D view = ViewOf(projection, window);
                    plain.DrawCurves(grid, view, Red);
                    reused.RemoveFromPlain(grid, view, plain);
                    EXPECT_TRUE(PictureOf(view.Image) == Removed(grid, projection, window));
                }
            }
        }
    }
}

// A wireframe that did not draw the view's picture (it drew another view, another grid, or
// nothing) holds no points to take: they are landed afresh, and the picture is the same.
TEST(HiddenLines, RemovingFromThePlainPictureLandsAfreshWhatTheWireframeDidNotKeep)
{
    const TSurfaceGrid grid = GridOf(Surfaces()[1].Surface);
    const TSurfaceGrid other = GridOf(Surfaces()[3].Surface, -1, 1, 30);
    const auto turned = ProjectionOf(-0.5, -0.7, 1, 0.1, 0.2, 1);
    struct TCase {
        std::string Name;
        std::function<void(TWireframe&)> Prepare;
    };
    const TCase cases[] = {
        {"a fresh wireframe", [](TWireframe&) {}},
        {"another projection", [&](TWireframe& wireframe) {
             TView3D view = ViewOf(turned);
             wireframe.DrawCurves(grid, view, Red);
         }},
        {"another window", [&](TWireframe& wireframe) {
             TView3D view = ViewOf(DefaultProjection, TWindow{-4, 6, -2, 2.5});
             wireframe.DrawCurves(grid, view, Red);
         }},
        {"another grid", [&](TWireframe& wireframe) {
             TView3D view = ViewOf(DefaultProjection);
             wireframe.DrawCurves(other, view, Red);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TView3D view = ViewOf(DefaultProjection);
        TWireframe().DrawCurves(grid, view, Red);
        TWireframe wireframe;
        c.Prepare(wireframe);
        THiddenLineDrawing().RemoveFromPlain(grid, view, wireframe);
        EXPECT_TRUE(PictureOf(view.Image) == Removed(grid, DefaultProjection));
    }
}

// One drawing object draws one grid after another, of other sizes and onto other rasters, each as
// a fresh one would.
TEST(HiddenLines, ReusedDrawingDrawsAsAFreshOne)
{
    THiddenLineDrawing reused;
    const TSurfaceGrid big = GridOf(Surfaces()[1].Surface);
    const TSurfaceGrid small = GridOf(Surfaces()[3].Surface, -1, 1, 30);
    for (const TSurfaceGrid* grid : {&big, &small, &big}) {
        TView3D view = ViewOf(DefaultProjection);
        reused.Draw(*grid, view);
        EXPECT_TRUE(PictureOf(view.Image) == Removed(*grid, DefaultProjection));
    }
    TView3D narrow;
    narrow.SetImageSize(200, 100);
    narrow.FillImage(255, 255, 255);
    narrow.SetWorldWindow(-5, 5, -2.3, 2.3);
    narrow.Projection = DefaultProjection;
    reused.Draw(big, narrow);
    TView3D fresh = narrow;
    fresh.FillImage(255, 255, 255);
    THiddenLineDrawing().Draw(big, fresh);
    EXPECT_TRUE(narrow.Image == fresh.Image);
}

// A point whose pixel is beyond the 32-bit range raises the fault before anything is drawn; a
// segment with an end off the raster is left out as the plain drawing leaves it out.
TEST(HiddenLines, FaultsAndSegmentsOffTheRasterAsInThePlainDrawing)
{
    TSurfaceGrid grid = GridOf([](double x, double) { return x; });
    grid.Z(3, 4) = 1e300;
    TView3D view = ViewOf(DefaultProjection);
    EXPECT_THROW(THiddenLineDrawing().Draw(grid, view), std::exception);
    EXPECT_TRUE(PictureOf(view.Image).empty());

    const TSurfaceGrid tall = GridOf([](double x, double y) { return 3 * std::exp(-x * x - y * y); });
    const TPicture plain = Plain(tall, DefaultProjection);
    const TPicture removed = Removed(tall, DefaultProjection);
    ExpectWithinPlain(removed, plain);
    EXPECT_GT(removed.size(), 5000u);
}

// FNV-1a over the pixels of a raster, row by row (the padding at each row's end left out).
std::uint64_t HashOf(const TRaster& raster)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* row = raster.Row(r);
        for (int k = 0; k < 3 * raster.Width(); ++k) {
            hash ^= row[k];
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

struct TGoldenCase {
    std::string Name;
    TSurface Surface;
    TProjection Projection;
    TWindow Window;
    int Sampled = -1;  // all curves along y when negative
    int Width = PictureWidth;
    int Height = PictureHeight;
    std::uint64_t Hash = 0;
};

const TSurface Gauss = [](double x, double y) { return std::exp(-x * x - y * y); };
const TSurface Saddle = [](double x, double y) { return (x * x - y * y) / 5; };
const TSurface Spike = [](double x, double y) { return 2.5 * std::exp(-8 * (x * x + y * y)); };
const TSurface Ripple = [](double x, double y) {
    const double r = std::sqrt(x * x + y * y);
    return std::cos(3 * r) * std::exp(-r * r / 4);
};

// The projections of the golden table drawn at random, from a fixed seed.
TProjection RandomProjection(int k)
{
    std::mt19937 random(977 + k);
    return RandomProjection(random);
}

// Whole pictures, pixel for pixel, as this drawing made them when the table was written: a change
// meant to make the drawing faster must leave every one of them as it is. A row whose picture
// changes on purpose gets the hash that the failure prints.
TEST(HiddenLines, PicturesStayPixelForPixel)
{
    const TWindow wide{-6, 6, -3.4, 3.4};
    const TWindow zoomed{-1.5, 1.5, -0.8, 1.2};
    const TWindow reversed{5, -5, 2.3, -2.3};
    const TGoldenCase rows[] = {
        {"default picture", Gauss, DefaultProjection, {}, -1, PictureWidth, PictureHeight, 0xccc79e6b02f8dd73},
        {"default from below", Gauss, FromBelow, {}, -1, PictureWidth, PictureHeight, 0x9451bd2db14f4b1f},
        {"saddle", Saddle, DefaultProjection, wide, -1, PictureWidth, PictureHeight, 0x3ef606887cfb878f},
        {"saddle, steep", Saddle, ProjectionOf(-0.3, -0.8, 0.9, -0.3, 0, 0.7), wide, -1, PictureWidth, PictureHeight, 0x9184eb0de9b06e79},
        {"tall spike", Spike, DefaultProjection, {}, -1, PictureWidth, PictureHeight, 0xff37d5e12883f2af},
        {"tall spike, other side", Spike, ProjectionOf(0.6, 0.6, -1, 0, 0, 1), {}, -1, PictureWidth, PictureHeight, 0x8d0282be0007d087},
        {"ripple", Ripple, DefaultProjection, {}, -1, PictureWidth, PictureHeight, 0xf637125790bf2a39},
        {"ripple, random 0", Ripple, RandomProjection(0), wide, -1, PictureWidth, PictureHeight, 0xcc1dcfa4fdaa2b5d},
        {"ripple, random 1", Ripple, RandomProjection(1), wide, -1, PictureWidth, PictureHeight, 0x66b37e6feb397cbf},
        {"gauss, random 2", Gauss, RandomProjection(2), wide, -1, PictureWidth, PictureHeight, 0xbc7b096ab355232f},
        {"saddle, random 3", Saddle, RandomProjection(3), wide, -1, PictureWidth, PictureHeight, 0x9b932bba6a0b3ced},
        {"spike, random 4", Spike, RandomProjection(4), wide, -1, PictureWidth, PictureHeight, 0x3de42192c4a55ead},
        {"ripple, random 5", Ripple, RandomProjection(5), {}, -1, PictureWidth, PictureHeight, 0x16164b05ff400719},
        {"partial, 1 curve", Ripple, DefaultProjection, {}, 1, PictureWidth, PictureHeight, 0xc0a2aa38a0434487},
        {"partial, 2 curves", Ripple, DefaultProjection, {}, 2, PictureWidth, PictureHeight, 0x21647b0cccf82a3b},
        {"partial, 17 curves", Ripple, DefaultProjection, {}, 17, PictureWidth, PictureHeight, 0xab9b28b2081fb5dd},
        {"partial, 40 curves", Spike, ProjectionOf(0.6, 0.6, -1, 0, 0, 1), {}, 40, PictureWidth, PictureHeight, 0xd3eb5d61164d8343},
        {"side view", Gauss, ProjectionOf(-0.6, 0, 1, 0, 0, 1), {}, -1, PictureWidth, PictureHeight, 0x97a3b2f36056f27},
        {"side view along x", Ripple, ProjectionOf(1, 0, 0, 0, 0, 1), {}, -1, PictureWidth, PictureHeight, 0x6b049757169c0085},
        {"all on one line", Saddle, ProjectionOf(1, 1, 0.5, 0.5, -1, -1), {}, -1, PictureWidth, PictureHeight, 0xbbe32d79ff437989},
        {"top view", Ripple, ProjectionOf(1, 0, 0, 1, 0, 0), {}, -1, PictureWidth, PictureHeight, 0x9fc1316e5bceffb},
        {"zoomed in, edges off the raster", Ripple, DefaultProjection, zoomed, -1, PictureWidth, PictureHeight, 0x66aeaa2025b45f1b},
        {"reversed window", Ripple, DefaultProjection, reversed, -1, PictureWidth, PictureHeight, 0x460e19401e4e7961},
        {"small raster", Gauss, DefaultProjection, {}, -1, 200, 100, 0x116a6526412d14a1},
    };
    for (const TGoldenCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const TSurfaceGrid grid = GridOf(row.Surface, -2.5, 2.5, row.Sampled);
        TView3D view;
        view.SetImageSize(row.Width, row.Height);
        view.FillImage(255, 255, 255);
        view.SetWorldWindow(row.Window.X1, row.Window.X2, row.Window.Y1, row.Window.Y2);
        view.Projection = row.Projection;
        THiddenLineDrawing().Draw(grid, view);
        EXPECT_EQ(HashOf(view.Image), row.Hash) << "0x" << std::hex << HashOf(view.Image);
    }
}


// The grid with the points where `undefined(x, y)` holds left without a value, as a sweep that
// skips undefined points leaves them.
TSurfaceGrid WithHoles(TSurfaceGrid grid, const std::function<bool(double x, double y)>& undefined)
{
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            if (!undefined(grid.XValues[ix], grid.YValues[iy])) continue;
            grid.Z(ix, iy) = UndefinedZ;
            ++grid.UndefinedPoints;
        }
    }
    return grid;
}

// The picture with hidden lines removed is what `reused` (cut as it stands) makes of a sweep's
// plain picture drawn by `plain`, and what its pieces paint.
void ExpectEveryWayDrawsIt(const TPicture& removed, const TSurfaceGrid& grid, const TProjection& projection,
                           THiddenLineDrawing& reused, TWireframe& plain)
{
    TView3D swept = ViewOf(projection);
    plain.DrawCurves(grid, swept, Red);
    reused.RemoveFromPlain(grid, swept, plain);
    EXPECT_TRUE(PictureOf(swept.Image) == removed);

    TView3D painted = ViewOf(projection);
    TPiecePainter painter(painted.Image);
    reused.ForEachVisiblePiece(grid, painted, [&](const TVisiblePiece& piece) { painter.Paint(piece); });
    EXPECT_TRUE(PictureOf(painted.Image) == removed);
}

struct THoleCase {
    std::string Name;
    std::function<bool(double x, double y)> Undefined;
};

// Cells with an undefined corner are holes: whatever they are, the drawing keeps to the plain
// wireframe's pixels (which leaves out every segment with an undefined end), a sweep's plain
// picture turns into the same picture as a fresh drawing, and the pieces are what Draw sets.
TEST(HiddenLines, GridsWithHolesKeepEveryRule)
{
    const THoleCase holes[] = {
        {"disc", [](double x, double y) { return x * x + y * y < 0.8; }},
        {"one point", [](double x, double y) { return x == 0.0 && y == 0.0; }},
        {"a curve along y", [](double x, double) { return x == 0.0; }},
        {"scattered", [](double x, double y) { return std::fmod(std::fabs(7 * x + 13 * y), 1.1) < 0.15; }},
        {"everywhere", [](double, double) { return true; }},
    };
    THiddenLineDrawing reused;
    TWireframe plain;
    const auto projections = Projections();
    for (const TSurfaceCase& surface : Surfaces()) {
        for (const THoleCase& hole : holes) {
            for (const int sampled : {-1, 23}) {
                const TSurfaceGrid grid = WithHoles(GridOf(surface.Surface, -2.5, 2.5, sampled), hole.Undefined);
                for (std::size_t p = 0; p < projections.size(); p += 3) {
                    const auto& [name, projection] = projections[p];
                    SCOPED_TRACE(surface.Name + ", " + hole.Name + ", " + name + ", sampled " + std::to_string(sampled));
                    const TPicture removed = Removed(grid, projection);
                    ExpectWithinPlain(removed, Plain(grid, projection));
                    ExpectEveryWayDrawsIt(removed, grid, projection, reused, plain);
                }
            }
        }
    }
}

// A tall block on a level plane hides the plane behind it; with the block's points undefined the
// plane behind is seen whole, as on the level plane alone, while a second block elsewhere still
// hides what lies behind it.
TEST(HiddenLines, HolesHideNothing)
{
    const auto block = [](double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy) < 0.45; };
    const TSurfaceGrid level = GridOf([](double, double) { return 0.0; });
    const TSurfaceGrid blocks = GridOf([&](double x, double y) {
        return block(x, y, 0.0, 0.0) || block(x, y, 1.5, -1.5) ? 2.5 : 0.0;
    });
    const TSurfaceGrid holed = WithHoles(blocks, [&](double x, double y) { return std::hypot(x, y) < 0.7; });
    const TSeenPixels seenLevel = SeenPixelsByEdge(level, DefaultProjection);
    const TSeenPixels seenBlocks = SeenPixelsByEdge(blocks, DefaultProjection);
    const TSeenPixels seenHoled = SeenPixelsByEdge(holed, DefaultProjection);
    const auto near = [&](TPixel point, double x, double y, double radius) {
        return std::hypot(level.XValues[point.first] - x, level.YValues[point.second] - y) <= radius;
    };
    // Behind each block along the line of sight d = (1, 0.6, 0.6), on the plane.
    const auto behind = [&](const std::pair<TPixel, TPixel>& edge, double x, double y) {
        return near(edge.first, x, y, 0.25) && near(edge.second, x, y, 0.25);
    };
    int hiddenByTheBlock = 0;
    int hiddenByTheSecondBlock = 0;
    for (const auto& [edge, pixels] : seenLevel) {
        if (behind(edge, -1.0, -0.6)) {
            hiddenByTheBlock += seenBlocks.count(edge) ? pixels - seenBlocks.at(edge) : pixels;
            EXPECT_EQ(seenHoled.count(edge) ? seenHoled.at(edge) : 0, pixels);
        }
        if (behind(edge, 0.5, -2.1)) {
            hiddenByTheSecondBlock += seenBlocks.count(edge) ? pixels - seenBlocks.at(edge) : pixels;
            EXPECT_EQ(seenHoled.count(edge) ? seenHoled.at(edge) : 0, seenBlocks.count(edge) ? seenBlocks.at(edge) : 0);
        }
    }
    EXPECT_GT(hiddenByTheBlock, 50);
    EXPECT_GT(hiddenByTheSecondBlock, 50);
}

}  // namespace

namespace {

// The plain wireframe cut to the heights by hand: each segment's part within them, its crossing
// ends projected and mapped like grid points, drawn with DrawLine.
TPicture PlainCut(const TSurfaceGrid& grid, const TProjection& projection, const THeightRange& heights)
{
    TView3D view = ViewOf(projection);
    const auto segment = [&](int from, int to) {
        if (!grid.Defined(from) || !grid.Defined(to)) return;
        const std::optional<TCutSegment> cut = CutSegment(grid.PointAtIndex(from), grid.PointAtIndex(to), heights);
        if (cut) view.DrawLine(view.PixelOf(view.ProjectParallel(cut->From)), view.PixelOf(view.ProjectParallel(cut->To)), Red);
    };
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 1; iy < grid.CountY(); ++iy) segment(grid.IndexOf(ix, iy - 1), grid.IndexOf(ix, iy));
    }
    if (!grid.Complete()) return PictureOf(view.Image);
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        for (int ix = 1; ix < grid.CountX(); ++ix) segment(grid.IndexOf(ix - 1, iy), grid.IndexOf(ix, iy));
    }
    return PictureOf(view.Image);
}

TPicture RemovedCut(const TSurfaceGrid& grid, const TProjection& projection, const THeightRange& heights)
{
    TView3D view = ViewOf(projection);
    THiddenLineDrawing drawing;
    drawing.CutAt(heights);
    drawing.Draw(grid, view);
    return PictureOf(view.Image);
}

struct TCutCase {
    std::string Name;
    THeightRange Heights;
};

// Cut to a height range, the drawing keeps to the pixels of the cut wireframe, and every way of
// making the picture gives the same one; a range that cuts nothing changes nothing.
TEST(HiddenLines, CutToHeightsKeepsEveryRule)
{
    const TCutCase cuts[] = {
        {"below 0.3", {std::nullopt, 0.3}},
        {"above -0.2", {-0.2, std::nullopt}},
        {"between -0.1 and 0.1", {-0.1, 0.1}},
        {"above everything", {5.0, std::nullopt}},
    };
    THiddenLineDrawing reused;
    TWireframe plain;
    const auto projections = Projections();
    for (const TSurfaceCase& surface : Surfaces()) {
        for (const TCutCase& cut : cuts) {
            for (const int sampled : {-1, 23}) {
                const TSurfaceGrid grid = GridOf(surface.Surface, -2.5, 2.5, sampled);
                reused.CutAt(cut.Heights);
                for (std::size_t p = 0; p < projections.size(); p += 3) {
                    const auto& [name, projection] = projections[p];
                    SCOPED_TRACE(surface.Name + ", " + cut.Name + ", " + name + ", sampled " + std::to_string(sampled));
                    const TPicture removed = RemovedCut(grid, projection, cut.Heights);
                    ExpectWithinPlain(removed, PlainCut(grid, projection, cut.Heights));
                    ExpectEveryWayDrawsIt(removed, grid, projection, reused, plain);
                }
            }
        }
    }
    for (const TSurfaceCase& surface : Surfaces()) {
        SCOPED_TRACE(surface.Name);
        const TSurfaceGrid grid = GridOf(surface.Surface);
        EXPECT_TRUE(RemovedCut(grid, DefaultProjection, {-100.0, 100.0}) == Removed(grid, DefaultProjection));
        EXPECT_TRUE(RemovedCut(grid, DefaultProjection, {5.0, std::nullopt}).empty());
    }
}

// A tall peak cut low hides no more than what is left of it: cut at 0.05, what remains lies below
// the lines of sight from the plane behind it, which is seen whole, while uncut the peak hides it.
TEST(HiddenLines, WhatLiesBeyondABoundHidesNothing)
{
    const TSurfaceGrid level = GridOf([](double, double) { return 0.0; });
    const TSurfaceGrid peak = GridOf([](double x, double y) { return 2.5 * std::exp(-8 * (x * x + y * y)); });
    const auto seenCut = [&](const TSurfaceGrid& grid, const THeightRange& heights) {
        THiddenLineDrawing drawing;
        drawing.CutAt(heights);
        TView3D drawn = ViewOf(DefaultProjection);
        drawing.Draw(grid, drawn);
        return PictureOf(drawn.Image);
    };
    // The pixels of the plane's edges around (-1, -0.6), where the peak's line of sight meets it.
    TPicture behind;
    const auto addIfBehind = [&](const TSurfacePoint& a, const TSurfacePoint& b) {
        if (std::hypot(a.X + 1.0, a.Y + 0.6) > 0.2 || std::hypot(b.X + 1.0, b.Y + 0.6) > 0.2) return;
        TView3D one = ViewOf(DefaultProjection);
        one.DrawSegment3D(a, b, 255, 0, 0);
        for (const auto& entry : PictureOf(one.Image)) behind.insert(entry);
    };
    for (int ix = 1; ix < level.CountX(); ++ix) {
        for (int iy = 1; iy < level.CountY(); ++iy) {
            addIfBehind(level.PointAt(ix, iy - 1), level.PointAt(ix, iy));
            addIfBehind(level.PointAt(ix - 1, iy), level.PointAt(ix, iy));
        }
    }
    ASSERT_GT(behind.size(), 30u);
    const auto seenOf = [&](const TPicture& picture) {
        int seen = 0;
        for (const auto& [pixel, colour] : behind) seen += picture.contains(pixel);
        return seen;
    };
    const int cutLow = seenOf(seenCut(peak, {std::nullopt, 0.05}));
    EXPECT_EQ(cutLow, static_cast<int>(behind.size()));
    EXPECT_LT(seenOf(seenCut(peak, {std::nullopt, 100.0})), cutLow / 2);
}

}  // namespace
