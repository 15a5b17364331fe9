// The axes' layout over a table of surfaces, views and picture sizes: the rules every layout keeps
// (nice ticks covering the box, labels apart, clear of the surface and inside the picture, enough
// labels on a long axis, the surface's pixels untouched), hidden box edges, and pictures that must
// not fault.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DefaultView.h"
#include "FakeTextEngine.h"
#include "view/Axes.h"
#include "view/AxesBox.h"
#include "view/ChosenView.h"
#include "view/SurfacePicture.h"

using namespace surfplot;
using surfplot::testing_view::TFakeTextEngine;

namespace {

using TSurface = std::function<double(double x, double y)>;

struct TBounds {
    double Lower = -2.5;
    double Upper = 2.5;
};

// Samples the surface at every grid point, with both axes walked at the default count, so the
// default bounds give a 41 by 41 grid.
TSurfaceGrid GridOf(const TSurface& surface, TBounds x = {}, TBounds y = {})
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(x.Lower, x.Upper).Values, WalkGridAxis(y.Lower, y.Upper).Values);
    // Every x curve counts as sampled, as the grid is filled in full before any layout reads it.
    grid.SampledCurves = grid.CountX();
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            grid.Z(ix, iy) = surface(grid.XValues[ix], grid.YValues[iy]);
            // isnan adds one for each NaN height, so an all-NaN surface on the default grid leaves
            // 1681 undefined points.
            grid.UndefinedPoints += std::isnan(grid.Z(ix, iy));
        }
    }
    return grid;
}

// Peaks at 1 at the origin and falls to nearly 0 at the grid's edges.
const TSurface Bell = [](double x, double y) { return std::exp(-x * x - y * y); };
// On -2.5 to 2.5 this spans -1.25 (at x = 0, y = ±2.5) to 1.25.
const TSurface Saddle = [](double x, double y) { return (x * x - y * y) / 5; };
const TSurface Ripple = [](double x, double y) { return std::sin(3 * std::hypot(x, y)) / 3; };
// A constant height gives the box no z range, and the tests expect no z ticks for it.
const TSurface Level = [](double, double) { return 0.5; };

// The window that fits the surface with room around it for the labels: the fitted window grown
// about its centre by `room` of its extent.
TWorldWindow RoomyWindow(const TSurfaceGrid& grid, const TProjection& projection, TPictureSize size, double room,
                         bool reversed)
{
    // value() throws when no window fits, so callers that may pass a collapsed projection check
    // WindowFitting first. Example: a fitted x range of -1 to 1 with room 0.6 gives a half-width
    // of 1.6, so -1.6 to 1.6; room -0.5 gives -0.5 to 0.5.
    const TWorldWindow fit = WindowFitting(grid, projection, size.Width, size.Height).value();
    const double cx = (fit.WindowX1 + fit.WindowX2) / 2;
    const double cy = (fit.WindowY1 + fit.WindowY2) / 2;
    const double hx = (fit.WindowX2 - fit.WindowX1) / 2 * (1 + room);
    const double hy = (fit.WindowY2 - fit.WindowY1) / 2 * (1 + room);
    // Reversed windows swap each pair so that both axes run from high to low.
    return reversed ? TWorldWindow{cx + hx, cx - hx, cy + hy, cy - hy} : TWorldWindow{cx - hx, cx + hx, cy - hy, cy + hy};
}

// A label's box in the picture's frame.
struct TBoxOf {
    // Picture coordinates grow downward, so Top is the smaller y.
    double Left, Top, Right, Bottom;
};

// The corners of the box's outline on the picture, counterclockwise as the frame shows it
// (Andrew's monotone chain).
std::vector<TVectorPoint> OutlineOf(const TSurfacePicture& picture, TPictureSize size, const TAxesBox& box)
{
    TBoxOnPicture onPicture;
    // If the box cannot be placed on the picture, the outline stays empty, and Apart treats an
    // empty outline as apart from every label.
    if (!BoxOnPicture(box, picture.Setting.Projection, PixelMappingOf(picture.Setting.Window, size.Width, size.Height),
                      onPicture)) {
        return {};
    }
    std::vector<TVectorPoint> points(onPicture.Corners.begin(), onPicture.Corners.end());
    // Sorted by X, then by Y, which is the order the monotone chain needs.
    std::sort(points.begin(), points.end(), [](TVectorPoint a, TVectorPoint b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    // The cross product of o→a and o→b; its sign tells which way the path turns at a.
    const auto turn = [](TVectorPoint o, TVectorPoint a, TVectorPoint b) {
        return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
    };
    std::vector<TVectorPoint> hull;
    // The first pass builds one chain over the sorted corners, the second builds the other chain
    // over them reversed. Each pass checks only its own points (from start) and drops its last
    // point, because that point starts the next chain.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const TVectorPoint p : points) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// Whether a label's box and a convex outline share no point: some side of one has the other
// wholly beyond it.
bool Apart(const TBoxOf& box, const std::vector<TVectorPoint>& outline)
{
    // Fewer than three points enclose no area, so nothing can lie inside it.
    if (outline.size() < 3) return true;
    const TVectorPoint corners[] = {{box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}};
    // The outline's bounding box. Label boxes are axis-aligned, so testing it against the label is
    // the separating test for the label's own sides.
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const TVectorPoint p : outline) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    // Touching edges (<=) count as apart.
    if (right <= box.Left || left >= box.Right || bottom <= box.Top || top >= box.Bottom) return true;
    // The separating-axis test for the outline's edges: if all four label corners lie on the outer
    // side of one edge, the two shapes share no point. Together with the bounding-box test, this
    // covers every side of both convex shapes.
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const TVectorPoint a = outline[k];
        const TVectorPoint b = outline[(k + 1) % outline.size()];
        bool allBeyond = true;
        // A cross product of at most 1e-9 puts the corner on the edge's outer side or on the edge
        // itself, with a little slack for rounding.
        for (const TVectorPoint c : corners) allBeyond &= (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X) <= 1e-9;
        if (allBeyond) return true;
    }
    return false;
}

// One laid-out picture: the surface's raster before any axes, the layout and tick choice made over
// it, and the axes box with its outline on the picture.
struct TLaidOut {
    std::string Title;
    std::vector<TVectorPoint> Outline;
    TRaster Surface;
    TAxesLayout Layout;
    std::vector<TAxisTicks> Chosen;
    TAxesBox Box;
};

// Renders the surface at the given size, lays out the axes over a copy of the image, then finds
// the box and its outline. The outline stays empty when AxesBoxOf fails.
TLaidOut LayOut(const TSurfacePicture& picture, TPictureSize size, const std::string& title = "f(x,y)")
{
    TView3D view;
    view.SetImageSize(size.Width, size.Height);
    TSurfaceRenderer renderer;
    renderer.Draw(picture, view);
    // Surface keeps the picture without axes, so later checks can tell which pixels drawing the
    // axes changed.
    TLaidOut laidOut{.Title = title, .Outline = {}, .Surface = view.Image, .Layout = {}, .Chosen = {}, .Box = {}};
    const TFakeTextEngine text;
    laidOut.Layout = LayOutAxes(picture, laidOut.Surface, text, {.Show = true, .Title = title}, laidOut.Chosen);
    if (AxesBoxOf(picture.Grid, picture.Heights, laidOut.Box)) laidOut.Outline = OutlineOf(picture, size, laidOut.Box);
    return laidOut;
}


// The label's origin is its left baseline point. Example: origin (10, 50), ascent 8, descent 2 and
// width 30 give the box 10, 42, 40, 52.
TBoxOf BoxOf(const TPlacedLabel& label)
{
    const TLabelBox box = TFakeTextEngine().Measure(label.Text, label.Size);
    return {label.Origin.X, label.Origin.Y - box.Ascent, label.Origin.X + box.Width, label.Origin.Y + box.Descent};
}

bool White(const TRaster& raster, int c, int r)
{
    // Each pixel takes three bytes, so column c starts at byte 3c of its row.
    const std::uint8_t* p = raster.Row(r) + 3 * c;
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// The length of the segment's part on a width x height picture.
double LengthOnPicture(TVectorPoint a, TVectorPoint b, TPictureSize size)
{
    double t0 = 0.0;
    double t1 = 0.0;
    // ClipSegment gives the fractions t0 to t1 of the segment inside the picture. Example: a
    // horizontal segment 1000 long from x = 0 over a 600-wide picture clips to 0 to 0.6, so 600.
    if (!ClipSegment(a, b, 0, 0, size.Width, size.Height, t0, t1)) return 0.0;
    return (t1 - t0) * std::hypot(b.X - a.X, b.Y - a.Y);
}

bool IsNiceStep(double step)
{
    // The step is split as mantissa × power of ten. Example: 0.25 gives a power of 0.1 and a
    // mantissa of 2.5, which is nice; 0.3 gives 3, which is not. The value 10 is allowed in case
    // rounding in log10 puts the power one decade low.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (std::fabs(mantissa - nice) < 1e-6 * nice) return true;
    }
    return false;
}

// Every rule a layout keeps on the picture it was made for.
void ExpectRulesKept(const TLaidOut& laidOut, TPictureSize size)
{
    // Labels must lie inside the picture and overlap no earlier label (touching is allowed). No
    // non-white surface pixel may lie under a label, and labels must stay outside the box's
    // outline.
    const std::vector<TPlacedLabel>& labels = laidOut.Layout.Labels;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        SCOPED_TRACE("label '" + labels[k].Text + "'");
        const TBoxOf box = BoxOf(labels[k]);
        EXPECT_GE(box.Left, 0.0);
        EXPECT_GE(box.Top, 0.0);
        EXPECT_LE(box.Right, size.Width);
        EXPECT_LE(box.Bottom, size.Height);
        for (std::size_t j = 0; j < k; ++j) {
            const TBoxOf other = BoxOf(labels[j]);
            const bool apart = box.Right <= other.Left || other.Right <= box.Left || box.Bottom <= other.Top ||
                               other.Bottom <= box.Top;
            EXPECT_TRUE(apart) << "overlaps '" << labels[j].Text << "'";
        }
        // No pixel of the surface's lines meets the box.
        int surfacePixels = 0;
        // Rows run from floor(Top) up to but not including ceil(Bottom), clamped to the picture,
        // so every pixel the box partly covers is checked.
        for (int r = std::max(0, static_cast<int>(std::floor(box.Top))); r < std::min(size.Height, static_cast<int>(std::ceil(box.Bottom))); ++r) {
            for (int c = std::max(0, static_cast<int>(std::floor(box.Left))); c < std::min(size.Width, static_cast<int>(std::ceil(box.Right))); ++c) {
                surfacePixels += !White(laidOut.Surface, c, r);
            }
        }
        EXPECT_EQ(surfacePixels, 0);
        // Tick labels and names stand outside the box; the title is above the picture.
        if (k > 0 || laidOut.Title.empty()) {
            EXPECT_TRUE(Apart(box, laidOut.Outline)) << "inside the box's outline";
        }
    }
    for (const TAxisTicks& axis : laidOut.Chosen) {
        SCOPED_TRACE("axis " + std::to_string(axis.Axis));
        // The part of the axis whose edge is on the picture.
        double t0 = 0.0;
        double t1 = 0.0;
        // Every chosen axis must have some of its edge on the picture. t0 and t1 then map to the
        // value range shown. Example: a box from -2.5 to 2.5 (range 5) with t0 = 0.2 and t1 = 0.9
        // gives -1.5 to 2.
        ASSERT_TRUE(ClipSegment(axis.EdgeFrom, axis.EdgeTo, 0, 0, size.Width, size.Height, t0, t1));
        const double range = laidOut.Box.High[axis.Axis] - laidOut.Box.Low[axis.Axis];
        const double low = laidOut.Box.Low[axis.Axis] + t0 * range;
        const double high = laidOut.Box.Low[axis.Axis] + t1 * range;
        ASSERT_FALSE(axis.Values.empty());
        // The step comes from the first two ticks, and every other gap must match it to 1e-9 of
        // the step.
        if (axis.Values.size() >= 2) {
            const double step = axis.Values[1] - axis.Values[0];
            EXPECT_TRUE(IsNiceStep(step)) << step;
            for (std::size_t k = 1; k < axis.Values.size(); ++k) EXPECT_NEAR(axis.Values[k] - axis.Values[k - 1], step, 1e-9 * step);
            // Within the range, and covering it: no further multiple of the step fits.
            EXPECT_GE(axis.Values.front(), low - 1e-6 * step);
            EXPECT_LE(axis.Values.back(), high + 1e-6 * step);
            // Coverage: one step before the first tick, or after the last, would fall off the
            // visible range, so no further tick could fit.
            EXPECT_LT(axis.Values.front() - step, low);
            EXPECT_GT(axis.Values.back() + step, high);
        }
        // An edge at least a quarter of the picture's shorter side long (125 px on 600x500) must
        // carry at least three labels.
        if (LengthOnPicture(axis.EdgeFrom, axis.EdgeTo, size) >= std::min(size.Width, size.Height) / 4.0) {
            EXPECT_GE(axis.LabelledTexts.size(), 3u);
        }
    }
}

// Draws the axes over the surface: the surface's pixels stay, and only white pixels change.
void ExpectOnlyWhitePixelsChange(const TLaidOut& laidOut)
{
    // Draws on a copy, so laidOut.Surface stays the picture as it was before the axes.
    TRaster drawn = laidOut.Surface;
    DrawAxes(laidOut.Layout, drawn, TFakeTextEngine());
    int changedSurfacePixels = 0;
    int greyPixels = 0;
    for (int r = 0; r < drawn.Height(); ++r) {
        for (int c = 0; c < drawn.Width(); ++c) {
            const std::uint8_t* before = laidOut.Surface.Row(r) + 3 * c;
            const std::uint8_t* after = drawn.Row(r) + 3 * c;
            const bool same = before[0] == after[0] && before[1] == after[1] && before[2] == after[2];
            // A surface pixel is any non-white pixel of the undrawn picture, and none of them may
            // change.
            changedSurfacePixels += !White(laidOut.Surface, c, r) && !same;
            // Bytes are compared in blue, green, red order against the axes' grey. At least one
            // grey pixel shows the axes were drawn at all.
            greyPixels += after[0] == AxesGrey.Blue && after[1] == AxesGrey.Green && after[2] == AxesGrey.Red;
        }
    }
    EXPECT_EQ(changedSurfacePixels, 0);
    EXPECT_GT(greyPixels, 0);
}

struct TCase {
    std::string Name;
    TSurface Surface;
    TProjection Projection;
    TPictureSize Size;
    bool Reversed = false;
    THiddenLines Hidden = THiddenLines::Show;
    // How much room the window leaves around the surface: below 0, zoomed in past its edges.
    double Room = 0.6;
};

std::vector<TCase> Cases()
{
    // With 19 views, these 4 sizes and 3 surfaces make 228 cases, plus 19 zoomed-in cases.
    const TPictureSize sizes[] = {{600, 500}, {300, 250}, {1600, 900}, {120, 100}};
    const std::pair<std::string, TSurface> surfaces[] = {{"bell", Bell}, {"saddle", Saddle}, {"ripple", Ripple}};
    struct TNamedView {
        std::string Name;
        TProjection Projection;
    };
    std::vector<TNamedView> views = {
        {"default", testing_view::DefaultProjection},
        {"from below", {-0.6, 0.6, 1, 0, 0, 1}},
        {"side", ProjectionSeenFrom(30, 0)},
        {"along x", ProjectionSeenFrom(0, 20)},
        {"top down", ProjectionSeenFrom(0, 90)},
    };
    for (const double azimuth : {30.0, 120.0, 210.0, 300.0}) {
        for (const double elevation : {25.0, 60.0}) {
            views.push_back({"az " + std::to_string(azimuth) + " el " + std::to_string(elevation),
                             ProjectionSeenFrom(azimuth, elevation)});
        }
    }
    // A fixed seed gives the same six random projections on every run.
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 6; ++k) {
        views.push_back({"random " + std::to_string(k),
                         {unit(random), unit(random), unit(random), unit(random), unit(random), unit(random)}});
    }
    std::vector<TCase> cases;
    for (const TPictureSize size : sizes) {
        for (const auto& [surfaceName, surface] : surfaces) {
            for (std::size_t v = 0; v < views.size(); ++v) {
                // Reversed windows fall on views 1, 4, 7 and so on, and removed hidden lines on
                // views 2, 6, 10 and so on. View 10 has both.
                const bool reversed = v % 3 == 1;
                const THiddenLines hidden = v % 4 == 2 ? THiddenLines::Remove : THiddenLines::Show;
                cases.push_back({.Name = surfaceName + ", " + views[v].Name + ", " + std::to_string(size.Width) + "x" +
                                         std::to_string(size.Height) + (reversed ? ", reversed" : "") +
                                         (hidden == THiddenLines::Remove ? ", hidden" : ""),
                                 .Surface = surface,
                                 .Projection = views[v].Projection,
                                 .Size = size,
                                 .Reversed = reversed,
                                 .Hidden = hidden,
                                 .Room = 0.6});
            }
        }
    }
    // Zoomed in: the box reaches past the picture, and the ticks cover what is on it.
    for (std::size_t v = 0; v < views.size(); ++v) {
        // Room -0.5 halves the fitted window, so the box reaches past the picture's edges.
        cases.push_back({.Name = "saddle zoomed in, " + views[v].Name,
                         .Surface = Saddle,
                         .Projection = views[v].Projection,
                         .Size = {},
                         .Reversed = v % 2 == 1,
                         .Hidden = v % 3 == 1 ? THiddenLines::Remove : THiddenLines::Show,
                         .Room = -0.5});
    }
    return cases;
}

TEST(AxesLayout, EveryRuleHoldsOverSurfacesViewsAndSizes)
{
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        TSurfacePicture picture;
        picture.Grid = GridOf(c.Surface);
        // The heights are scaled by half the scale that fits them.
        const TProjection projection = ScaledHeights(c.Projection, HeightScaleToFit(picture.Grid) / 2);
        picture.Setting = {.Projection = projection,
                           .Window = RoomyWindow(picture.Grid, projection, c.Size, c.Room, c.Reversed)};
        picture.HiddenLines = c.Hidden;
        const TLaidOut laidOut = LayOut(picture, c.Size);
        ExpectRulesKept(laidOut, c.Size);
        // The pixel check runs only when hidden lines are shown.
        if (c.Hidden == THiddenLines::Show) ExpectOnlyWhitePixelsChange(laidOut);
    }
}

// The start-up picture: the default surface, projection and window.
TEST(AxesLayout, DefaultPictureHasTitleNamesAndNiceLabels)
{
    TSurfacePicture picture;
    picture.Grid = GridOf(Bell);
    picture.Setting = testing_view::DefaultSetting;
    // {} is the default picture size, the same one ExpectRulesKept is given.
    const TLaidOut laidOut = LayOut(picture, {}, "exp(-x^2-y^2)");
    ExpectRulesKept(laidOut, {});
    ExpectOnlyWhitePixelsChange(laidOut);
    std::vector<std::string> texts;
    for (const TPlacedLabel& label : laidOut.Layout.Labels) texts.push_back(label.Text);
    for (const char* expected : {"exp(-x^2-y^2)", "x", "y", "z"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    ASSERT_EQ(laidOut.Chosen.size(), 3u);
    // The default bounds -2.5 to 2.5 with a nice step of 1 give the five labels -2 to 2 on both x
    // and y.
    EXPECT_EQ(laidOut.Chosen[0].LabelledTexts, (std::vector<std::string>{"-2", "-1", "0", "1", "2"}));
    EXPECT_EQ(laidOut.Chosen[1].LabelledTexts, (std::vector<std::string>{"-2", "-1", "0", "1", "2"}));
}

}  // namespace

namespace {

// Both bounds are inclusive: columns 239 to 241 and rows 5 to 80 cover 3 × 76 = 228 pixels.
int GreyPixelsIn(const TRaster& raster, int left, int top, int right, int bottom)
{
    int grey = 0;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const std::uint8_t* p = raster.Row(r) + 3 * c;
            grey += p[0] == AxesGrey.Blue && p[1] == AxesGrey.Green && p[2] == AxesGrey.Red;
        }
    }
    return grey;
}

// A tall bump near the back of the default view stands in front of the box's back vertical edge,
// which runs up column 240 from row 87: with hidden lines removed, the edge is left out where the
// bump covers it, and the edges nothing covers stay.
TEST(AxesLayout, HiddenLinesHideTheBoxEdgeBehindABump)
{
    TSurfacePicture picture;
    // A bump 2.5 high centred at x = 0, y = -1.
    picture.Grid = GridOf([](double x, double y) { return 2.5 * std::exp(-2 * (x * x + (y + 1) * (y + 1))); });
    picture.Setting = testing_view::DefaultSetting;
    const auto drawn = [&](THiddenLines hidden) {
        picture.HiddenLines = hidden;
        // An empty title leaves no title label among the labels.
        const TLaidOut laidOut = LayOut(picture, {}, "");
        TRaster raster = laidOut.Surface;
        DrawAxes(laidOut.Layout, raster, TFakeTextEngine());
        return raster;
    };
    const TRaster plain = drawn(THiddenLines::Show);
    const TRaster hidden = drawn(THiddenLines::Remove);
    // Shown, the edge puts more than 20 grey pixels in the three-column strip around column 240;
    // with hidden lines removed, none.
    EXPECT_GT(GreyPixelsIn(plain, 239, 5, 241, 80), 20);
    EXPECT_EQ(GreyPixelsIn(hidden, 239, 5, 241, 80), 0);
    // The vertical edges at the left and the right.
    EXPECT_GT(GreyPixelsIn(hidden, 539, 1, 541, 86), 80);
    EXPECT_GT(GreyPixelsIn(hidden, 59, 143, 61, 412), 260);
}

// Grids and views that leave an axis without labels, or the box without depth: never a fault,
// and every rule still holds.
TEST(AxesLayout, UndefinedPointsLevelSurfacesAndCollapsedViews)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN only in the quarter where x > 1 and y > 1.
    const TSurface holes = [nan](double x, double y) { return x > 1 && y > 1 ? nan : x * y; };
    // NaN inside radius √0.5, so the least defined height is at least 0.5 and the greatest, at the
    // corners, is 2.5² + 2.5² = 12.5.
    const TSurface peakUndefined = [nan](double x, double y) { return x * x + y * y < 0.5 ? nan : x * x + y * y; };
    const TSurface allUndefined = [nan](double, double) { return nan; };
    struct TRow {
        std::string Name;
        TSurface Surface;
        TProjection Projection;
        THiddenLines Hidden;
        // The axes expected to carry ticks.
        std::vector<int> Axes;
    };
    const TProjection defaults = testing_view::DefaultProjection;
    const TRow rows[] = {
        {"holes", holes, defaults, THiddenLines::Show, {0, 1, 2}},
        {"holes, hidden", holes, defaults, THiddenLines::Remove, {0, 1, 2}},
        {"level", Level, defaults, THiddenLines::Show, {0, 1}},
        {"level, hidden", Level, defaults, THiddenLines::Remove, {0, 1}},
        {"x collapsed", Bell, {0, 0, 1, 0, 0, 1}, THiddenLines::Show, {1, 2}},
        {"x collapsed, hidden", Bell, {0, 0, 1, 0, 0, 1}, THiddenLines::Remove, {1, 2}},
        {"seen edge-on", Bell, {1, 0, 1, 0, 1, 0}, THiddenLines::Show, {}},
        {"nothing", Bell, {0, 0, 0, 0, 0, 0}, THiddenLines::Remove, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSurfacePicture picture;
        picture.Grid = GridOf(row.Surface);
        // Collapsed projections may fit no window, and RoomyWindow's value() would throw then, so
        // those rows use the default window.
        const bool fits = WindowFitting(picture.Grid, row.Projection, PictureWidth, PictureHeight).has_value();
        picture.Setting = {.Projection = row.Projection,
                           .Window = fits ? RoomyWindow(picture.Grid, row.Projection, {}, 0.6, false)
                                          : testing_view::DefaultWindow};
        // The surface is always drawn with hidden lines shown. Only the layout then sees the row's
        // hidden-line setting.
        picture.HiddenLines = THiddenLines::Show;
        TView3D view;
        view.SetImageSize(PictureWidth, PictureHeight);
        TSurfaceRenderer().Draw(picture, view);
        picture.HiddenLines = row.Hidden;
        TLaidOut laidOut{.Title = "t", .Outline = {}, .Surface = view.Image, .Layout = {}, .Chosen = {}, .Box = {}};
        ASSERT_NO_THROW(laidOut.Layout = LayOutAxes(picture, laidOut.Surface, TFakeTextEngine(), {.Show = true, .Title = "t"},
                                                    laidOut.Chosen));
        // A box exists even for a level surface or a collapsed view; only the ticks drop out.
        ASSERT_TRUE(AxesBoxOf(picture.Grid, picture.Heights, laidOut.Box));
        ExpectRulesKept(laidOut, {});
        std::vector<int> axes;
        for (const TAxisTicks& ticks : laidOut.Chosen) axes.push_back(ticks.Axis);
        EXPECT_EQ(axes, row.Axes);
    }
    // The z range is that of the defined values only.
    TAxesBox box;
    ASSERT_TRUE(AxesBoxOf(GridOf(peakUndefined), {}, box));
    EXPECT_GE(box.Low[2], 0.5);
    EXPECT_EQ(box.High[2], 12.5);
    EXPECT_FALSE(AxesBoxOf(GridOf(allUndefined), {}, box));
    // Cut to a height range, it spans the heights drawn.
    ASSERT_TRUE(AxesBoxOf(GridOf(peakUndefined), {.Low = 1.0, .High = 5.0}, box));
    EXPECT_EQ(box.Low[2], 1.0);
    EXPECT_EQ(box.High[2], 5.0);
}

TEST(AxesLayout, TitleCentredAboveOrLeftOut)
{
    TSurfacePicture picture;
    picture.Grid = GridOf(Bell);
    picture.Setting = testing_view::DefaultSetting;
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceRenderer().Draw(picture, view);
    const TFakeTextEngine text;
    // The label size for the default picture size, used as the unit for the title's height bound.
    const double size = AxesLabelSize({});

    const TAxesLayout titled = LayOutAxes(picture, view.Image, text, {.Show = true, .Title = "sin(x)"});
    ASSERT_FALSE(titled.Labels.empty());
    EXPECT_EQ(titled.Labels.front().Text, "sin(x)");
    const TBoxOf box = BoxOf(titled.Labels.front());
    // The title is centred to 1e-9 px and ends within three label sizes of the picture's top.
    EXPECT_NEAR((box.Left + box.Right) / 2, PictureWidth / 2.0, 1e-9);
    EXPECT_LT(box.Bottom, 3 * size);

    // No title when it is empty, and none too wide for the picture.
    for (const std::string& title : {std::string(), std::string(200, 'w')}) {
        const TAxesLayout layout = LayOutAxes(picture, view.Image, text, {.Show = true, .Title = title});
        for (const TPlacedLabel& label : layout.Labels) EXPECT_NE(label.Text, title);
    }
    // Nothing at all without axes.
    const TAxesLayout none = LayOutAxes(picture, view.Image, text, {.Show = false, .Title = "sin(x)"});
    EXPECT_TRUE(none.Lines.empty());
    EXPECT_TRUE(none.Labels.empty());
}

TEST(AxesLayout, LabelSizeScalesWithThePictureAndStaysReadable)
{
    const std::pair<TPictureSize, double> rows[] = {
        {{600, 500}, 11}, {{1200, 1000}, 22}, {{1200, 500}, 11}, {{300, 250}, 8}, {{120, 100}, 8}, {{900, 750}, 16.5}};
    for (const auto& [size, expected] : rows) EXPECT_DOUBLE_EQ(AxesLabelSize(size), expected);
}

}  // namespace

namespace {

// Values and windows far from the usual: no fault, and every rule still holds.
TEST(AxesLayout, ExtremeValuesAndWindows)
{
    struct TRow {
        std::string Name;
        TSurface Surface;
        TWorldWindow Window;
    };
    const TWorldWindow defaults = testing_view::DefaultWindow;
    // The windows run from a millionfold zoom to a millionfold widening. The heights reach
    // 6.25e150, shrink to 1e-300, or vary by only 1e-3 around a million.
    const TRow rows[] = {
        {"zoomed in a millionfold", Bell, {-5e-6, 5e-6, -2.3e-6, 2.3e-6}},
        {"zoomed in near a corner", Bell, {-1.55, -1.45, 1.45, 1.55}},
        {"zoomed far out", Bell, {-5e6, 5e6, -2.3e6, 2.3e6}},
        {"heights of 1e150", [](double x, double y) { return 1e150 * x * y; }, defaults},
        {"heights of 1e-300", [](double x, double y) { return 1e-300 * (x + y); }, defaults},
        {"heights near a million", [](double x, double) { return 1e6 + x * 1e-3; }, defaults},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSurfacePicture picture;
        picture.Grid = GridOf(row.Surface);
        picture.Setting = {.Projection = testing_view::DefaultProjection, .Window = row.Window};
        for (const THiddenLines hidden : {THiddenLines::Show, THiddenLines::Remove}) {
            picture.HiddenLines = hidden;
            TView3D view;
            view.SetImageSize(PictureWidth, PictureHeight);
            // The surface is never drawn here, so the raster is all white and only the layout's
            // own rules are tested.
            view.FillImage(255, 255, 255);
            TLaidOut laidOut{.Title = "t", .Outline = {}, .Surface = view.Image, .Layout = {}, .Chosen = {}, .Box = {}};
            ASSERT_NO_THROW(laidOut.Layout = LayOutAxes(picture, laidOut.Surface, TFakeTextEngine(),
                                                        {.Show = true, .Title = "t"}, laidOut.Chosen));
            ASSERT_TRUE(AxesBoxOf(picture.Grid, picture.Heights, laidOut.Box));
            // Outline is filled in here because these pictures bypass LayOut.
            laidOut.Outline = OutlineOf(picture, {}, laidOut.Box);
            ExpectRulesKept(laidOut, {});
        }
    }
}

}  // namespace
