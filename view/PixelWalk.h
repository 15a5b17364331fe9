#pragma once
// The pixels of a raster line, one by one, in the order DrawLine sets them: Bresenham's algorithm
// with integer steps only, one case per kind of line. DrawLine writes each pixel into the raster;
// the hidden-line drawing decides for each one whether it is seen. Both walk the same code, so
// they can never disagree about which pixels a line has.

#include <cstdint>

#include "view/Raster.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// Whether a pixel lies on a raster of the given size.
inline bool IsOnRaster(int width, int height, TPixelPoint p)
{
    return p.Column >= 0 && p.Column < width && p.Row >= 0 && p.Row < height;
}

// Whether DrawLine draws the line from p to q on the raster: only when both ends lie on it, since
// nothing is clipped.
inline bool BothEndsOnRaster(const TRaster& raster, TPixelPoint p, TPixelPoint q)
{
    return IsOnRaster(raster.Width(), raster.Height(), p) && IsOnRaster(raster.Width(), raster.Height(), q);
}

// DrawLine walks a line from its left end: true when that is q, so the ends swap first. A vertical
// line keeps its own order.
inline bool WalksFromSecondEnd(TPixelPoint p, TPixelPoint q) { return q.Column < p.Column; }

namespace pixel_walk {

// Visits the pixels of a line that starts at (C0, R0), the left end. Each case steps away from
// the start, which the caller visits. Coordinates are 64-bit so that no difference or error term
// can overflow. The sink's RowAt(r) gives what its Set(row, c) needs to reach row r, fetched only
// when the walk enters a row.
template <class TSink>
struct TLineWalk {
    TSink& Sink;
    std::int64_t C0;
    std::int64_t R0;

    // `count` pixels straight up or down (rowStep -1 or +1).
    void Vertical(std::int64_t rowStep, std::int64_t count) const
    {
        for (std::int64_t k = 1; k <= count; ++k) Sink.Set(Sink.RowAt(R0 + rowStep * k), C0);
    }

    // `count` pixels to the right, all in the start's row.
    void Horizontal(std::int64_t count) const
    {
        const auto row = Sink.RowAt(R0);
        for (std::int64_t k = 1; k <= count; ++k) Sink.Set(row, C0 + k);
    }

    // `count` pixels one column right and one row up or down each.
    void Diagonal(std::int64_t rowStep, std::int64_t count) const
    {
        for (std::int64_t k = 1; k <= count; ++k) Sink.Set(Sink.RowAt(R0 + rowStep * k), C0 + k);
    }

    // One pixel per row; the column moves right when the line has gone more than half a pixel
    // past the current one. Before step k, having moved m columns, e = 2*k*minor - (2*m + 1)*major.
    void Steep(std::int64_t rowStep, std::int64_t major, std::int64_t minor) const
    {
        std::int64_t c = C0;
        std::int64_t e = 2 * minor - major;
        for (std::int64_t k = 1; k <= major; ++k) {
            if (e > 0) {
                ++c;
                e += 2 * (minor - major);
            } else {
                e += 2 * minor;
            }
            Sink.Set(Sink.RowAt(R0 + rowStep * k), c);
        }
    }

    // One pixel per column, the row moving up or down by the same rule.
    void Shallow(std::int64_t rowStep, std::int64_t major, std::int64_t minor) const
    {
        std::int64_t r = R0;
        auto row = Sink.RowAt(r);
        std::int64_t e = 2 * minor - major;
        for (std::int64_t k = 1; k <= major; ++k) {
            if (e > 0) {
                r += rowStep;
                row = Sink.RowAt(r);
                e += 2 * (minor - major);
            } else {
                e += 2 * minor;
            }
            Sink.Set(row, C0 + k);
        }
    }
};

}  // namespace pixel_walk

// Hands the sink every pixel of the raster line from p to q in DrawLine's order, p first. p must
// be the end DrawLine starts from: the left end, or either end of a vertical line (see
// WalksFromSecondEnd). Nothing is checked against the raster's bounds.
template <class TSink>
void WalkLineFromStart(TPixelPoint p, TPixelPoint q, TSink& sink)
{
    const std::int64_t dc = std::int64_t{q.Column} - p.Column;  // >= 0
    const std::int64_t dr = std::int64_t{q.Row} - p.Row;        // > 0 is down

    const pixel_walk::TLineWalk<TSink> line{sink, p.Column, p.Row};
    sink.Set(sink.RowAt(p.Row), p.Column);
    if (dc == 0 && dr > 0)       line.Vertical(+1, dr);     // vertical down
    else if (dc == 0)            line.Vertical(-1, -dr);    // vertical up, or a single pixel
    else if (dr == 0)            line.Horizontal(dc);       // horizontal
    else if (dr == dc)           line.Diagonal(+1, dc);     // diagonal down
    else if (dr == -dc)          line.Diagonal(-1, dc);     // diagonal up
    else if (dr > 0 && dr > dc)  line.Steep(+1, dr, dc);    // steep down
    else if (dr > 0)             line.Shallow(+1, dc, dr);  // shallow down
    else if (-dr > dc)           line.Steep(-1, -dr, dc);   // steep up
    else                         line.Shallow(-1, dc, -dr); // shallow up
}

}  // namespace surfplot
