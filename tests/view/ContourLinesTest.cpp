// Level curves: the nice levels, marching squares on a cell and on a grid, and the curves drawn
// over the surface, plain and with hidden lines removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "DefaultView.h"
#include "surface/SurfaceGrid.h"
#include "view/ContourLevels.h"
#include "view/ContourLines.h"
#include "view/MarchingSquares.h"
#include "view/SurfacePicture.h"

using namespace surfplot;

namespace {

using TSurface = std::function<double(double x, double y)>;

TSurfaceGrid GridOf(const TSurface& surface, double lower = -2.5, double upper = 2.5, int steps = DefaultGridSteps)
{
    TSurfaceGrid grid;
    grid.Reset(WalkGridAxis(lower, upper, steps).Values, WalkGridAxis(lower, upper, steps).Values);
    grid.SampledCurves = grid.CountX();
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = surface(grid.XValues[ix], grid.YValues[iy]);
    }
    return grid;
}

// A grid over x and y values given outright.
TSurfaceGrid GridOf(std::vector<double> xs, std::vector<double> ys, const std::vector<std::vector<double>>& z)
{
    TSurfaceGrid grid;
    grid.Reset(xs, ys);
    grid.SampledCurves = grid.CountX();
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) grid.Z(ix, iy) = z[ix][iy];
    }
    return grid;
}

std::vector<TContourPiece> PiecesAt(const TSurfaceGrid& grid, double level)
{
    std::vector<TContourPiece> pieces;
    AppendContourPieces(grid, {level}, pieces);
    return pieces;
}

// How often each end point occurs among the pieces: a closed curve, found once, has every point
// twice (or a multiple of two).
std::map<std::pair<double, double>, int> EndCounts(const std::vector<TContourPiece>& pieces)
{
    std::map<std::pair<double, double>, int> counts;
    for (const TContourPiece& piece : pieces) {
        ++counts[{piece.From.X, piece.From.Y}];
        ++counts[{piece.To.X, piece.To.Y}];
    }
    return counts;
}

TEST(NiceLevels, StepsOfOneTwoTwoAndAHalfOrFiveStrictlyInsideTheRange)
{
    struct TRow {
        double Low, High;
        int Count;
        std::vector<double> Levels;
    };
    const TRow rows[] = {
        {0.0, 1.0, 10, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},  // 0 and 1 are not inside
        {0.0, 1.0, 4, {0.2, 0.4, 0.6, 0.8}},
        {0.0, 1.0, 3, {0.25, 0.5, 0.75}},
        {-1.0, 1.0, 1, {0.0}},
        {0.0183, 1.0, 10, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},  // the default surface
        {-3.0, 7.0, 2, {0.0, 5.0}},
        {1e6, 1e6 + 3, 2, {1e6 + 1, 1e6 + 2}},   // far from 0, formed as whole multiples
        {-250.0, -50.0, 3, {-200.0, -150.0, -100.0}},
    };
    std::vector<double> levels;
    for (const TRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Low << ".." << row.High << " count " << row.Count);
        NiceLevelsInside(row.Low, row.High, row.Count, levels);
        ASSERT_EQ(levels.size(), row.Levels.size());
        for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_DOUBLE_EQ(levels[k], row.Levels[k]);
    }
}

TEST(NiceLevels, NoneForAnEmptyOrUnusableRangeAndNeverMoreThanTheMost)
{
    std::vector<double> levels{1.0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [low, high] : {std::pair{1.0, 1.0}, {2.0, 1.0}, {nan, 1.0}, {0.0, inf}}) {
        NiceLevelsInside(low, high, 10, levels);
        EXPECT_TRUE(levels.empty()) << low << ".." << high;
    }
    NiceLevelsInside(0.0, 1.0, 100, levels);
    EXPECT_EQ(levels.size(), 99u);  // steps of 0.01
    NiceLevelsInside(0.0, 1.0 + 1e-9, MaxContourLevels, levels);
    EXPECT_LE(levels.size(), static_cast<std::size_t>(MaxContourLevels));
}

TEST(ContourLevels, GivenValuesAsTheyAreOtherwiseNiceOnesInsideTheDrawnHeights)
{
    TSurfaceGrid grid = GridOf({0, 1, 2}, {0, 1}, {{0.0, 0.5}, {std::nan(""), 0.9}, {1.0, 0.2}});
    grid.UndefinedPoints = 1;
    std::vector<double> levels;
    ContourLevelsOf({.Count = 0, .Values = {3.0, -1.0}, .Base = false}, grid, levels);
    EXPECT_EQ(levels, (std::vector<double>{3.0, -1.0}));
    ContourLevelsOf({.Count = 4, .Values = {}, .Base = false}, grid, levels);
    EXPECT_EQ(levels, (std::vector<double>{0.2, 0.4, 0.6, 0.8}));
    grid.SampledCurves = 1;  // only the heights drawn: 0 to 0.5
    ContourLevelsOf({.Count = 4, .Values = {}, .Base = false}, grid, levels);
    EXPECT_EQ(levels, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    // Cut to a height range: given values beyond it are left out, nice ones lie inside it.
    grid.SampledCurves = 3;
    const THeightRange range{.Low = 0.1, .High = 0.55};
    ContourLevelsOf({.Count = 0, .Values = {3.0, 0.5, 0.1, -1.0}, .Base = false}, grid, levels, range);
    EXPECT_EQ(levels, (std::vector<double>{0.5, 0.1}));
    ContourLevelsOf({.Count = 4, .Values = {}, .Base = false}, grid, levels, range);
    EXPECT_EQ(levels, (std::vector<double>{0.2, 0.3, 0.4, 0.5}));
    TContourLines lines;
    lines.Find({.Count = 4, .Values = {}, .Base = true}, grid, range);
    EXPECT_EQ(lines.BaseHeight(), 0.1);
}

// exp(-x^2-y^2) = 1/2 on the circle of radius sqrt(ln 2). A crossing on an edge of length h is off
// the curve by at most max|f''| h^2 / 8 in value, which is at most that over |grad f| across it:
// with h = 1/8, |f''| <= 2 f <= 1.3 and |grad f| = 2 r f >= 0.75 near the circle, under 0.002. A
// point where a segment meets the diagonal lies on the chord between two crossings at most a
// cell's diagonal apart, inside the circle by at most the chord's sagitta, (h sqrt 2)^2 / (8 r),
// under 0.0047, as well.
TEST(MarchingSquares, TheHalfLevelOfTheDefaultSurfaceLiesOnItsCircle)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return std::exp(-x * x - y * y); });
    const std::vector<TContourPiece> pieces = PiecesAt(grid, 0.5);
    ASSERT_GT(pieces.size(), 40u);
    const double radius = std::sqrt(std::log(2.0));
    const double h = 0.125;
    const double crossingBound = 1.3 * h * h / 8 / 0.75;
    const double chordBound = crossingBound + 2 * h * h / (8 * radius);
    const auto onEdge = [&](const TSurfacePoint& p) {
        const auto onGrid = [](double v) { return std::fabs(v / 0.125 - std::round(v / 0.125)) < 1e-9; };
        return onGrid(p.X) || onGrid(p.Y);
    };
    double worstCrossing = 0.0;
    for (const TContourPiece& piece : pieces) {
        for (const TSurfacePoint& p : {piece.From, piece.To}) {
            EXPECT_EQ(p.Z, 0.5);
            const double off = std::hypot(p.X, p.Y) - radius;
            EXPECT_LT(std::fabs(off), onEdge(p) ? crossingBound : chordBound) << p.X << ", " << p.Y;
            if (onEdge(p)) worstCrossing = std::max(worstCrossing, std::fabs(off));
        }
        // Each piece lies in its cell, on the side of the diagonal that its half says.
        const double u = (piece.From.X + piece.To.X) / 2 - grid.XValues[piece.Cx];
        const double v = (piece.From.Y + piece.To.Y) / 2 - grid.YValues[piece.Cy];
        EXPECT_GE(u, 0.0);
        EXPECT_LE(u, h);
        EXPECT_EQ(piece.Half, u >= v ? 0 : 1) << u << " " << v;
    }
    EXPECT_GT(worstCrossing, 0.0);
    // One closed curve: every end is shared by two pieces.
    for (const auto& [point, count] : EndCounts(pieces)) EXPECT_EQ(count % 2, 0) << point.first << ", " << point.second;
}

// A cell whose corners alternate: the saddle value's sign says which two corners are joined
// through the middle; the segments cut off the other two, each between the two edges at its
// corner.
TEST(MarchingSquares, ASaddleCellIsDecidedByTheSignOfTheSaddleValue)
{
    enum TCorner { C00, C10, C01, C11 };
    struct TRow {
        const char* Name;
        double F00, F10, F01, F11;
        std::vector<TCorner> CutOff;
    };
    const TRow rows[] = {
        // (2 * 1 - 1) / (2 + 1 + 1 + 1) > 0: 00 and 11 above and joined
        {"positive saddle", 2.0, -1.0, -1.0, 1.0, {C10, C01}},
        // (1 - 2) / (1 + 1 + 2 + 1) < 0: 10 and 01 below and joined
        {"negative saddle", 1.0, -2.0, -1.0, 1.0, {C00, C11}},
        // 00 and 11 below: (4 - 1) / (-2 - 2 - 1 - 1) < 0, the below corners are joined
        {"below corners joined", -2.0, 1.0, 1.0, -2.0, {C10, C01}},
        // a saddle value of 0 counts as above, as a value at the level does
        {"zero saddle", 1.0, -1.0, -1.0, 1.0, {C10, C01}},
    };
    // The corner between the two edges a segment ends on.
    const auto cornerOf = [](const TCellSegment& s) {
        const bool bottom = s.From.V == 0 || s.To.V == 0;
        const bool left = s.From.U == 0 || s.To.U == 0;
        return bottom ? (left ? C00 : C10) : (left ? C01 : C11);
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TCellValues cell{.X0 = 0, .X1 = 1, .Y0 = 0, .Y1 = 1, .F00 = row.F00, .F10 = row.F10, .F01 = row.F01, .F11 = row.F11};
        std::array<TCellSegment, 2> segments;
        ASSERT_EQ(CellSegments(cell, segments), 2);
        std::vector<TCorner> cut{cornerOf(segments[0]), cornerOf(segments[1])};
        std::sort(cut.begin(), cut.end());
        EXPECT_EQ(cut, row.CutOff);
        // The same cell as a 2 x 2 grid at level 0: the segments, split at the diagonal.
        const TSurfaceGrid grid = GridOf({0, 1}, {0, 1}, {{row.F00, row.F01}, {row.F10, row.F11}});
        const std::vector<TContourPiece> pieces = PiecesAt(grid, 0.0);
        // A segment cutting off 00 or 11 crosses the diagonal; one cutting off 10 or 01 does not.
        const std::size_t expected = row.CutOff[0] == C00 ? 4 : 2;
        EXPECT_EQ(pieces.size(), expected);
    }
}

TEST(MarchingSquares, AValueAtTheLevelCountsAsAboveSoCurvesCloseThroughIt)
{
    // |x| + |y| on whole values: the level 1 runs through the grid points themselves.
    const std::vector<double> axis{-2, -1, 0, 1, 2};
    std::vector<std::vector<double>> z(5, std::vector<double>(5));
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) z[i][j] = std::fabs(axis[i]) + std::fabs(axis[j]);
    }
    const std::vector<TContourPiece> pieces = PiecesAt(GridOf(axis, axis, z), 1.0);
    ASSERT_FALSE(pieces.empty());
    for (const TContourPiece& piece : pieces) {
        EXPECT_EQ(std::fabs(piece.From.X) + std::fabs(piece.From.Y), 1.0);
        EXPECT_EQ(std::fabs(piece.To.X) + std::fabs(piece.To.Y), 1.0);
    }
    for (const auto& [point, count] : EndCounts(pieces)) EXPECT_EQ(count % 2, 0) << point.first << ", " << point.second;
    // A plateau at the level has no curve.
    EXPECT_TRUE(PiecesAt(GridOf({0, 1}, {0, 1}, {{1, 1}, {1, 1}}), 1.0).empty());
}

// Levels worked out together, each only in the cells between its lowest and highest corner, meet
// the cells that every level meets when each cell is tried at every level, levels at a corner's
// value included.
TEST(MarchingSquares, EveryLevelIsFoundInEveryCellItCrosses)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return std::round(4 * std::sin(x) * std::cos(y)) / 4; });
    const std::vector<double> levels{-0.75, -0.5, -0.3, 0.0, 0.25, 0.6, 1.0};
    std::vector<TContourPiece> together;
    AppendContourPieces(grid, levels, together);
    std::set<std::tuple<double, int, int>> got, expected;
    for (const TContourPiece& piece : together) got.insert({piece.From.Z, piece.Cx, piece.Cy});
    std::array<TCellSegment, 2> segments;
    for (const double level : levels) {
        for (int cx = 0; cx + 1 < grid.CountX(); ++cx) {
            for (int cy = 0; cy + 1 < grid.CountY(); ++cy) {
                const TCellCorners c = grid.CornersOfCell(cx, cy);
                const TCellValues cell{.X0 = grid.XValues[cx], .X1 = grid.XValues[cx + 1], .Y0 = grid.YValues[cy],
                                       .Y1 = grid.YValues[cy + 1], .F00 = grid.ZValues[c.P00] - level,
                                       .F10 = grid.ZValues[c.P10] - level, .F01 = grid.ZValues[c.P01] - level,
                                       .F11 = grid.ZValues[c.P11] - level};
                if (CellSegments(cell, segments) > 0) expected.insert({level, cx, cy});
            }
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_GT(got.size(), 100u);
}

TEST(MarchingSquares, AHoleHasNoCurve)
{
    const double nan = std::nan("");
    // Every cell has the undefined middle point as a corner.
    const std::vector<double> axis{-1, 0, 1};
    EXPECT_TRUE(PiecesAt(GridOf(axis, axis, {{0, 0, 0}, {0, nan, 0}, {0, 0, 0}}), -0.5).empty());
    // Beside a hole, the other cells keep theirs.
    const std::vector<TContourPiece> pieces = PiecesAt(GridOf(axis, axis, {{nan, 0, 0}, {0, 1, 0}, {0, 0, 0}}), 0.5);
    EXPECT_FALSE(pieces.empty());
    for (const TContourPiece& piece : pieces) EXPECT_FALSE(piece.Cx == 0 && piece.Cy == 0);
}

// Drawing: the surface as TSurfaceRenderer draws it, with and without level curves.
TSurfacePicture PictureOf(TSurfaceGrid grid, THiddenLines hidden, TContourOptions contours)
{
    return {.Grid = std::move(grid),
            .Setting = testing_view::DefaultSetting,
            .HiddenLines = hidden,
            .Axes = {},
            .Heights = {},
            .Colouring = {},
            .Contours = std::move(contours), .Surface = {}};
}

TRaster Drawn(const TSurfacePicture& picture)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceRenderer renderer;
    renderer.Draw(picture, view);
    return view.Image;
}

bool IsBlack(const TRaster& raster, int c, int r)
{
    const std::uint8_t* p = raster.Row(r) + 3 * c;
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

bool SamePixel(const TRaster& a, const TRaster& b, int c, int r)
{
    return std::equal(a.Row(r) + 3 * c, a.Row(r) + 3 * c + 3, b.Row(r) + 3 * c);
}

TEST(ContourDrawing, PlainCurvesAreBlackOverTheWireframeAndLeaveTheRestAsItWas)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return std::sin(x) * std::cos(y); });
    for (const bool base : {false, true}) {
        SCOPED_TRACE(base ? "with the base" : "on the surface");
        const TContourOptions contours{.Count = 10, .Values = {}, .Base = base};
        const TRaster plain = Drawn(PictureOf(grid, THiddenLines::Show, {}));
        const TRaster with = Drawn(PictureOf(grid, THiddenLines::Show, contours));
        // The curves alone, on white.
        TView3D alone = testing_view::DefaultView();
        TContourLines lines;
        lines.Find(contours, grid);
        DrawEveryContourPiece(lines.Pieces(), std::nullopt, alone, Black);
        if (base) DrawEveryContourPiece(lines.Pieces(), lines.BaseHeight(), alone, Black);
        int curvePixels = 0;
        for (int r = 0; r < with.Height(); ++r) {
            for (int c = 0; c < with.Width(); ++c) {
                const bool onCurve = IsBlack(alone.Image, c, r);
                curvePixels += onCurve;
                if (onCurve) EXPECT_TRUE(IsBlack(with, c, r)) << c << ", " << r;
                else EXPECT_TRUE(SamePixel(with, plain, c, r)) << c << ", " << r;
            }
        }
        EXPECT_GT(curvePixels, 500);
    }
}

// A tall peak stands between the viewer (toward +x, +y and up in the start-up view) and a low bump
// on the far side: the bump's level curve is hidden where the peak covers it, and seen whole
// without the peak. Both surfaces are seen from above everywhere but behind the peak.
TEST(ContourDrawing, TheSurfaceHidesTheCurvesBehindIt)
{
    const auto bump = [](double x, double y) { return 0.3 * std::exp(-((x + 1.5) * (x + 1.5) + (y + 0.9) * (y + 0.9)) * 1.5); };
    const auto peak = [](double x, double y) { return 5.0 * std::exp(-(x * x + y * y) * 6.0); };
    const TContourOptions level{.Count = 0, .Values = {0.15}, .Base = false};
    const TSurfaceGrid bumpOnly = GridOf(bump);
    const TSurfaceGrid both = GridOf([&](double x, double y) { return bump(x, y) + peak(x, y); });
    // The bump's curve: what the plain drawing of its grid adds.
    const TRaster plain = Drawn(PictureOf(bumpOnly, THiddenLines::Show, {}));
    const TRaster curve = Drawn(PictureOf(bumpOnly, THiddenLines::Show, level));
    const TRaster seenAlone = Drawn(PictureOf(bumpOnly, THiddenLines::Remove, level));
    const TRaster seenBehind = Drawn(PictureOf(both, THiddenLines::Remove, level));
    int curvePixels = 0, seenWithout = 0, seenWith = 0;
    for (int r = 0; r < curve.Height(); ++r) {
        for (int c = 0; c < curve.Width(); ++c) {
            if (!IsBlack(curve, c, r) || IsBlack(plain, c, r)) continue;
            ++curvePixels;
            seenWithout += IsBlack(seenAlone, c, r);
            seenWith += IsBlack(seenBehind, c, r);
        }
    }
    ASSERT_GT(curvePixels, 100);
    EXPECT_EQ(seenWithout, curvePixels);
    EXPECT_LT(seenWith, curvePixels * 3 / 4);
    EXPECT_GT(seenWith, 0);
}

// The base plane's curves lie below the surface: seen from above, the bump hides the circle under
// it; seen from below, where the plane is in front of the surface, nothing hides it.
TEST(ContourDrawing, TheSurfaceHidesTheBaseCurvesUnderIt)
{
    const TSurfaceGrid grid = GridOf([](double x, double y) { return std::exp(-x * x - y * y); });
    const TContourOptions base{.Count = 0, .Values = {0.5}, .Base = true};
    const TContourOptions onSurface{.Count = 0, .Values = {0.5}, .Base = false};
    const TProjection fromBelow{-0.6, 0.6, 1, 0, 0, 1};
    for (const bool below : {false, true}) {
        SCOPED_TRACE(below ? "from below" : "from above");
        TSurfacePicture picture = PictureOf(grid, THiddenLines::Remove, onSurface);
        if (below) picture.Setting.Projection = fromBelow;
        // The base curve alone, and the picture without it.
        TView3D alone;
        alone.SetImageSize(PictureWidth, PictureHeight);
        alone.StartPicture(picture.Setting);
        TContourLines lines;
        lines.Find(base, grid);
        DrawEveryContourPiece(lines.Pieces(), lines.BaseHeight(), alone, Black);
        const TRaster without = Drawn(picture);
        picture.Contours = base;
        const TRaster with = Drawn(picture);
        int basePixels = 0, seen = 0;
        for (int r = 0; r < with.Height(); ++r) {
            for (int c = 0; c < with.Width(); ++c) {
                if (!IsBlack(alone.Image, c, r) || IsBlack(without, c, r)) continue;
                ++basePixels;
                seen += IsBlack(with, c, r);
            }
        }
        ASSERT_GT(basePixels, 100);
        EXPECT_EQ(seen, below ? basePixels : 0);
    }
}

}  // namespace
