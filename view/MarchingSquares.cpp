#include "view/MarchingSquares.h"

#include <algorithm>
#include <cmath>

namespace surfplot {

namespace {

bool Above(long double f) { return f >= 0.0L; }

// Where the values cross zero between a (value fa, at 0) and b (fb, at 1), which lie on opposite
// sides: at a itself when fa is 0.
long double CrossingAt(long double fa, long double fb) { return fa / (fa - fb); }

// The crossing on each edge: 0 from (x0, y0) to (x1, y0), 1 from (x1, y0) to (x1, y1), 2 from
// (x0, y1) to (x1, y1), 3 from (x0, y0) to (x0, y1). Only the coordinate along the edge is
// interpolated; the other is the grid value itself.
TCellPoint EdgeCrossing(const TCellValues& c, int edge)
{
    const auto alongX = [&](long double t, double y, long double v) {
        return TCellPoint{t, v, c.X0 + t * (static_cast<long double>(c.X1) - c.X0), y};
    };
    const auto alongY = [&](long double t, double x, long double u) {
        return TCellPoint{u, t, x, c.Y0 + t * (static_cast<long double>(c.Y1) - c.Y0)};
    };
    switch (edge) {
    case 0: return alongX(CrossingAt(c.F00, c.F10), c.Y0, 0.0L);
    case 1: return alongY(CrossingAt(c.F10, c.F11), c.X1, 1.0L);
    case 2: return alongX(CrossingAt(c.F01, c.F11), c.Y1, 1.0L);
    default: return alongY(CrossingAt(c.F00, c.F01), c.X0, 0.0L);
    }
}

TSurfacePoint Rounded(const TCellPoint& p, double level)
{
    return {static_cast<double>(p.X), static_cast<double>(p.Y), level};
}

// The segment split where it crosses the diagonal U = V: the part with U >= V lies in half 0.
void AppendSplit(const TCellSegment& segment, int cx, int cy, double level, std::vector<TContourPiece>& pieces)
{
    const long double fromSide = segment.From.U - segment.From.V;
    const long double toSide = segment.To.U - segment.To.V;
    const auto half = [](long double side) { return side >= 0.0L ? 0 : 1; };
    if ((fromSide > 0.0L && toSide < 0.0L) || (fromSide < 0.0L && toSide > 0.0L)) {
        const long double t = fromSide / (fromSide - toSide);
        const TCellPoint middle{0.0L, 0.0L, segment.From.X + t * (segment.To.X - segment.From.X),
                                segment.From.Y + t * (segment.To.Y - segment.From.Y)};
        const TSurfacePoint at = Rounded(middle, level);
        pieces.push_back({.From = Rounded(segment.From, level), .To = at, .Cx = cx, .Cy = cy, .Half = half(fromSide)});
        pieces.push_back({.From = at, .To = Rounded(segment.To, level), .Cx = cx, .Cy = cy, .Half = half(toSide)});
        return;
    }
    // Both ends on one side, or one on the diagonal: the other end says which.
    const long double side = fromSide != 0.0L ? fromSide : toSide;
    pieces.push_back({.From = Rounded(segment.From, level), .To = Rounded(segment.To, level), .Cx = cx, .Cy = cy,
                      .Half = half(side)});
}

}  // namespace

int CellSegments(const TCellValues& cell, std::array<TCellSegment, 2>& segments)
{
    const bool a00 = Above(cell.F00);
    const bool a10 = Above(cell.F10);
    const bool a11 = Above(cell.F11);
    const bool a01 = Above(cell.F01);
    const auto segment = [&](int e, int f) { return TCellSegment{EdgeCrossing(cell, e), EdgeCrossing(cell, f)}; };
    if (a00 == a11 && a10 == a01 && a00 != a10) {
        // The denominator is not 0: its four terms all have the sign of f00 - f10, one at least
        // not 0.
        const long double saddle = (cell.F00 * cell.F11 - cell.F10 * cell.F01) / (cell.F00 + cell.F11 - cell.F10 - cell.F01);
        if (Above(saddle) == a00) {
            // 00 and 11 joined: the segments cut off 10 and 01.
            segments = {segment(0, 1), segment(2, 3)};
        } else {
            segments = {segment(3, 0), segment(1, 2)};
        }
        return 2;
    }
    // At most two edges have ends on opposite sides.
    const bool crossed[4] = {a00 != a10, a10 != a11, a01 != a11, a00 != a01};
    int ends[2] = {-1, -1};
    int count = 0;
    for (int edge = 0; edge < 4; ++edge) {
        if (crossed[edge]) ends[count++] = edge;
    }
    if (count != 2) return 0;
    segments[0] = segment(ends[0], ends[1]);
    return 1;
}

void AppendContourPieces(const TSurfaceGrid& grid, const std::vector<double>& levels,
                         std::vector<TContourPiece>& pieces)
{
    std::array<TCellSegment, 2> segments;
    for (int cx = 0; cx + 1 < grid.SampledCurves; ++cx) {
        for (int cy = 0; cy + 1 < grid.CountY(); ++cy) {
            const TCellCorners corners = grid.CornersOfCell(cx, cy);
            const double z00 = grid.ZValues[corners.P00];
            const double z10 = grid.ZValues[corners.P10];
            const double z01 = grid.ZValues[corners.P01];
            const double z11 = grid.ZValues[corners.P11];
            if (std::isnan(z00) || std::isnan(z10) || std::isnan(z01) || std::isnan(z11)) continue;
            // A level has a curve in the cell when a corner lies below it and one at or above it:
            // low < level <= high.
            const double low = std::min(std::min(z00, z10), std::min(z01, z11));
            const double high = std::max(std::max(z00, z10), std::max(z01, z11));
            for (auto level = std::upper_bound(levels.begin(), levels.end(), low);
                 level != levels.end() && *level <= high; ++level) {
                const TCellValues cell{.X0 = grid.XValues[cx],
                                       .X1 = grid.XValues[cx + 1],
                                       .Y0 = grid.YValues[cy],
                                       .Y1 = grid.YValues[cy + 1],
                                       .F00 = static_cast<long double>(z00) - *level,
                                       .F10 = static_cast<long double>(z10) - *level,
                                       .F01 = static_cast<long double>(z01) - *level,
                                       .F11 = static_cast<long double>(z11) - *level};
                const int count = CellSegments(cell, segments);
                for (int k = 0; k < count; ++k) AppendSplit(segments[k], cx, cy, *level, pieces);
            }
        }
    }
}

}  // namespace surfplot
