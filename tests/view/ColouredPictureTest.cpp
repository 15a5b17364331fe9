// Pictures coloured by height: the same lines as the red picture, each segment in its height's
// colour, the underside darkened, and the vector picture in the raster's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "DefaultView.h"
#include "view/SurfacePicture.h"
#include "view/VectorPicture.h"

using namespace surfplot;

namespace {

using TPixel = std::pair<int, int>;
using TPicture = std::map<TPixel, TColor>;
using TSurface = std::function<double(double x, double y)>;

struct TColourOrder {
    bool operator()(const TColor& a, const TColor& b) const
    {
        return std::tie(a.Red, a.Green, a.Blue) < std::tie(b.Red, b.Green, b.Blue);
    }
};
using TColourSet = std::set<TColor, TColourOrder>;

// Every pixel that is not white, with its colour.
TPicture PictureOf(const TRaster& raster)
{
    TPicture picture;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            const TColor colour{pixel[2], pixel[1], pixel[0]};
            if (colour != White) picture[{c, r}] = colour;
        }
    }
    return picture;
}

TSurfaceGrid GridOf(const TSurface& surface, int steps = DefaultGridSteps)
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(-2.5, 2.5, steps).Values, WalkGridAxis(-2.5, 2.5, steps).Values);
    grid.SampledCurves = grid.CountX();
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = surface(grid.XValues[ix], grid.YValues[iy]);
    }
    return grid;
}

TView3D Drawn(const TSurfacePicture& picture)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceRenderer renderer;
    renderer.Draw(picture, view);
    return view;
}

TSurfacePicture PictureWith(TSurfaceGrid grid, const TProjection& projection, THiddenLines hidden,
                            TSurfaceColouring colouring)
{
    return {.Grid = std::move(grid),
            .Setting = {projection, testing_view::DefaultWindow},
            .HiddenLines = hidden,
            .Axes = {},
            .Heights = {},
            .Colouring = colouring,
            .Contours = {}, .Surface = {}};
}

const TProjection FromBelow{-0.6, 0.6, 1, 0, 0, 1};
constexpr TSurfaceColouring Viridis{.Mode = TColouringMode::Height, .Map = TColourMapName::Viridis};
constexpr TSurfaceColouring CoolWarm{.Mode = TColouringMode::Height, .Map = TColourMapName::CoolWarm};

TColourSet ColoursOf(const TColourMap& map, bool darkened)
{
    TColourSet colours;
    for (const TColor colour : map.Colours) colours.insert(darkened ? Darkened(colour) : colour);
    return colours;
}

TEST(ColouredPicture, SetsThePixelsOfTheRedPictureInTheMapsColours)
{
    const std::pair<const char*, TSurface> surfaces[] = {
        {"bump", [](double x, double y) { return std::exp(-x * x - y * y); }},
        {"saddle", [](double x, double y) { return (x * x - y * y) / 5; }},
        {"ripple", [](double x, double y) { return std::sin(x * x + y * y) / 2; }},
    };
    const std::pair<const char*, TProjection> projections[] = {{"default", testing_view::DefaultProjection},
                                                               {"from below", FromBelow}};
    for (const auto& [surfaceName, surface] : surfaces) {
        const TSurfaceGrid grid = GridOf(surface);
        for (const auto& [projectionName, projection] : projections) {
            for (const THiddenLines hidden : {THiddenLines::Show, THiddenLines::Remove}) {
                for (const TSurfaceColouring colouring : {Viridis, CoolWarm}) {
                    const std::string name = std::string(surfaceName) + ", " + projectionName +
                                             (hidden == THiddenLines::Remove ? ", hidden lines removed" : "") +
                                             (colouring == CoolWarm ? ", cool-warm" : ", viridis");
                    const TPicture red = PictureOf(Drawn(PictureWith(grid, projection, hidden, {})).Image);
                    const TPicture coloured = PictureOf(Drawn(PictureWith(grid, projection, hidden, colouring)).Image);
                    ASSERT_EQ(coloured.size(), red.size()) << name;
                    const TColourMap& map = ColourMapOf(colouring.Map);
                    const TColourSet top = ColoursOf(map, false);
                    const TColourSet underside = ColoursOf(map, true);
                    int differences = 0;
                    for (const auto& [pixel, colour] : red) {
                        const auto found = coloured.find(pixel);
                        if (found == coloured.end()) {
                            ++differences;
                            continue;
                        }
                        // Where the red picture shows the underside in blue, the coloured one is
                        // darkened.
                        const bool blue = colour == UndersideBlue;
                        if (!(blue ? underside : top).count(found->second)) ++differences;
                    }
                    EXPECT_EQ(differences, 0) << name;
                }
            }
        }
    }
}

// A renderer that drew in colour draws the sweep's red picture with hidden lines removed in red.
TEST(ColouredPicture, RemovingHiddenLinesFromTheSweepsPictureAfterAColouredOneStaysRed)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return (x * x - y * y) / 5; });
    const TSurfacePicture red = PictureWith(grid, FromBelow, THiddenLines::Remove, {});
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceRenderer renderer;
    renderer.Draw(red, view);
    const TPicture expected = PictureOf(view.Image);
    // The renderer's last hidden-line drawing is coloured; then a sweep draws the plain picture.
    renderer.Draw(PictureWith(grid, FromBelow, THiddenLines::Remove, Viridis), view);
    view.FillImage(255, 255, 255);
    renderer.Wireframe().DrawCurves(grid, view, SurfaceRed);
    renderer.FinishSweptPicture(red, view);
    EXPECT_TRUE(PictureOf(view.Image) == expected);
}

// A plane rising along x, over x = 0, 1, 2 and y = 0, 1: the curves along y are level, at the
// lowest, middle and highest height; the segments along x lie at a quarter and three quarters.
TSurfaceGrid Ramp()
{
    TSurfaceGrid grid;
    grid.Reset({0.0, 1.0, 2.0}, {0.0, 1.0});
    grid.SampledCurves = 3;
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 2; ++iy) grid.Z(ix, iy) = grid.XValues[ix] / 4;
    }
    return grid;
}

TEST(ColouredPicture, EachSegmentInTheColourOfItsMeanHeightItsUndersideDarkened)
{
    struct TSegmentCase {
        double X;
        double Y;  // the segment's middle
        int Entry;
    };
    const TSegmentCase segments[] = {
        {0.0, 0.5, 0}, {1.0, 0.5, 128}, {2.0, 0.5, 255}, {0.5, 0.0, 64}, {1.5, 1.0, 191},
    };
    struct TViewCase {
        const char* Name;
        TProjection Projection;
        THiddenLines Hidden;
        bool Underside;
    };
    // The ramp seen from above shows its top; from below, with hidden lines removed, its underside.
    const TViewCase views[] = {
        {"from above", testing_view::DefaultProjection, THiddenLines::Show, false},
        {"from above, hidden lines removed", testing_view::DefaultProjection, THiddenLines::Remove, false},
        {"from below, every line", FromBelow, THiddenLines::Show, false},
        {"from below, hidden lines removed", FromBelow, THiddenLines::Remove, true},
    };
    const TColourMap& map = ColourMapOf(TColourMapName::Viridis);
    for (const TViewCase& v : views) {
        const TSurfacePicture picture = PictureWith(Ramp(), v.Projection, v.Hidden, Viridis);
        const TView3D view = Drawn(picture);
        const TPicture red = PictureOf(Drawn(PictureWith(Ramp(), v.Projection, v.Hidden, {})).Image);
        for (const TSegmentCase& s : segments) {
            const TPixelPoint middle = view.PixelOf(view.ProjectParallel({s.X, s.Y, s.X / 4}));
            const TPixel pixel{middle.Column, middle.Row};
            const TColor expected = v.Underside ? Darkened(map.Colours[s.Entry]) : map.Colours[s.Entry];
            ASSERT_TRUE(red.count(pixel)) << v.Name << " at " << s.X << ", " << s.Y;
            EXPECT_EQ(red.at(pixel), v.Underside ? UndersideBlue : SurfaceRed) << v.Name;
            EXPECT_TRUE(PictureOf(view.Image).at(pixel) == expected) << v.Name << " at " << s.X << ", " << s.Y;
        }
    }
}

// Whether the raster has the colour at the pixel under the frame point or one of its neighbours.
bool ColourNear(const TPicture& raster, TVectorPoint point, TColor colour)
{
    const int column = static_cast<int>(std::floor(point.X)), row = static_cast<int>(std::floor(point.Y));
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const auto found = raster.find({column + dc, row + dr});
            if (found != raster.end() && found->second == colour) return true;
        }
    }
    return false;
}

// On a coarse grid, where no line runs within a pixel of another but where they cross, each line
// of each path at least two pixels long shows the path's colour on the raster.
TEST(ColouredPicture, VectorPathsTakeTheRastersColours)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return std::exp(-x * x - y * y) + x / 5; }, 10);
    for (const THiddenLines hidden : {THiddenLines::Show, THiddenLines::Remove}) {
        for (const TSurfaceColouring colouring : {Viridis, CoolWarm}) {
            const TSurfacePicture picture = PictureWith(grid, testing_view::DefaultProjection, hidden, colouring);
            const TPicture raster = PictureOf(Drawn(picture).Image);
            const TVectorPicture vector = VectorPictureOf(picture, {PictureWidth, PictureHeight});
            int lines = 0;
            for (const TVectorPath& path : vector.Paths) {
                for (const auto& run : path.Runs) {
                    for (std::size_t k = 1; k < run.size(); ++k) {
                        const auto at = [&](double t) {
                            return TVectorPoint{run[k - 1].X + t * (run[k].X - run[k - 1].X),
                                                run[k - 1].Y + t * (run[k].Y - run[k - 1].Y)};
                        };
                        const TVectorPoint middle = at(0.5);
                        // A visible piece a pixel long may be drawn over by a later edge.
                        if (std::hypot(run[k].X - run[k - 1].X, run[k].Y - run[k - 1].Y) < 2.0) continue;
                        ++lines;
                        // Where another line crosses the middle, a quarter of the way shows it.
                        EXPECT_TRUE(ColourNear(raster, middle, path.Colour) || ColourNear(raster, at(0.25), path.Colour) ||
                                    ColourNear(raster, at(0.75), path.Colour))
                            << (hidden == THiddenLines::Remove ? "hidden lines removed" : "every line") << " at "
                            << middle.X << ", " << middle.Y;
                    }
                }
            }
            EXPECT_GE(lines, 150);
        }
    }
}

TEST(ColouredPicture, VectorPathsHoldEachColourOnce)
{
    // A plane level along y: each curve along y is one colour, and so one run of 41 points.
    const TSurfaceGrid grid = GridOf([](double x, double) { return x; });
    const TVectorPicture vector = VectorPictureOf(
        PictureWith(grid, testing_view::DefaultProjection, THiddenLines::Show, Viridis), {PictureWidth, PictureHeight});
    TColourSet colours;
    for (const TVectorPath& path : vector.Paths) EXPECT_TRUE(colours.insert(path.Colour).second);
    ASSERT_GE(vector.Paths.size(), 41u);
    for (std::size_t k = 0; k < 41; ++k) {
        ASSERT_GE(vector.Paths[k].Runs.size(), 1u) << k;
        EXPECT_EQ(vector.Paths[k].Runs[0].size(), 41u) << k;
    }
}

}  // namespace
