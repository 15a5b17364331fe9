#pragma once
// Whether each pixel of a line on the surface is seen: its pixels are walked exactly as DrawLine
// walks them (view/PixelWalk.h), and each is judged against the triangle that a front buffer
// holds there.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "view/FrontBuffer.h"
#include "view/PixelWalk.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// Judges the pixels of one edge: a pixel is seen when the triangle in front there is one of the
// edge's own, or nothing is in front, or the edge is not behind that triangle by more than the
// depth that a pixel or two spans.
class TEdgeJudge {
public:
    // The edge from a to b, unrounded on the raster with scaled depths; its own triangles ownA and
    // ownB (NoTriangle for none); the depth planes, by triangle number, of every triangle that
    // may be in front, read where they lie while the judge is used.
    TEdgeJudge(const TDepthPoint& a, const TDepthPoint& b, std::int32_t ownA, std::int32_t ownB,
               const TDepthPlane* planes)
        : planes_(planes), ownA_(ownA), ownB_(ownB)
    {
        column_ = a.Column;
        row_ = a.Row;
        depth_ = a.Depth;
        columns_ = b.Column - a.Column;
        rows_ = b.Row - a.Row;
        depthChange_ = b.Depth - a.Depth;
        const double length2 = columns_ * columns_ + rows_ * rows_;
        inverseLength2_ = length2 > 0.0 ? 1.0 / length2 : 0.0;
    }

    // Whether the edge is seen at the pixel, where `front` is the triangle in front.
    bool Sees(std::int32_t front, std::int64_t column, std::int64_t row) const
    {
        // Most pixels are settled by the comparisons alone (see docs/performance.md).
        const bool openOrOwn = (front == TFrontBuffer::NoTriangle) | (front == ownA_) | (front == ownB_);
        return openOrOwn || NotBehind(front, column, row);
    }

private:
    // How far, in pixels, an edge may lie behind the triangle in front of it and still be seen: the
    // raster line strays up to about a pixel from the edge, and the triangle found at a pixel's
    // centre may be a neighbour whose plane, carried that far, parts from the edge's own.
    static constexpr double NearPixels = 2.0;
    // Depths that differ by no more than rounding are equal.
    static constexpr double DepthRounding = 1e-12;

    // The edge's point nearest the pixel's centre, against the front triangle's plane there.
    bool NotBehind(std::int32_t front, std::int64_t column, std::int64_t row) const
    {
        const double along = std::clamp(
            ((static_cast<double>(column) - column_) * columns_ + (static_cast<double>(row) - row_) * rows_) *
                inverseLength2_,
            0.0, 1.0);
        const double edgeDepth = depth_ + along * depthChange_;
        const TDepthPlane& plane = planes_[front];
        const double frontDepth = plane.DepthAt(column_ + along * columns_, row_ + along * rows_);
        const double tolerance = NearPixels * plane.Slope() +
                                 DepthRounding * (std::fabs(frontDepth) + std::fabs(plane.Depth0) + 1.0);
        return edgeDepth >= frontDepth - tolerance;
    }

    const TDepthPlane* planes_;
    std::int32_t ownA_;
    std::int32_t ownB_;
    double column_ = 0.0;
    double row_ = 0.0;
    double depth_ = 0.0;
    double columns_ = 0.0;
    double rows_ = 0.0;
    double depthChange_ = 0.0;
    double inverseLength2_ = 0.0;
};

namespace edge_judge {

// The pixel walk's sink: hands each pixel, judged, to the caller's sink. The walk fetches a row
// once when it enters it; each pixel then reads the front buffer and writes through what the row
// holds, with no look-up through the buffers' objects.
template <class TIndex, class TSink>
struct TJudgedWalk {
    struct TRow {
        std::int64_t Index;
        const TIndex* Front;
        typename TSink::TRow Out;
    };

    const TEdgeJudge& Judge;
    const TIndex* Front;  // the front buffer's row 0
    std::int64_t FrontWidth;
    TSink& Sink;

    TRow RowAt(std::int64_t row) const { return {row, Front + row * FrontWidth, Sink.RowAt(row)}; }
    void Set(const TRow& row, std::int64_t column) const
    {
        Sink.Pixel(row.Out, column, Judge.Sees(row.Front[column], column, row.Index));
    }
};

}  // namespace edge_judge

// Hands the sink every pixel of the raster line from `start` to `end` in DrawLine's order, start
// first, with whether the judge sees it against the triangle the front buffer holds there. start
// must be the end DrawLine starts from (see WalksFromSecondEnd), and both ends lie on the front
// buffer's raster. The sink gives TRow RowAt(row), fetched once as the walk enters a row, and
// takes Pixel(TRow, column, seen).
template <class TIndex, class TSink>
void WalkJudged(TPixelPoint start, TPixelPoint end, const TEdgeJudge& judge, const TFrontBufferOf<TIndex>& front,
                TSink& sink)
{
    edge_judge::TJudgedWalk<TIndex, TSink> walk{judge, front.Row(0), front.Width(), sink};
    WalkLineFromStart(start, end, walk);
}

}  // namespace surfplot
