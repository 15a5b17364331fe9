#pragma once
// Which triangle of a surface is in front at each pixel, filled from triangles given back to front
// in unrounded pixel coordinates at the pixels' centres; and the triangles' depth planes.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "view/ViewGeometry.h"

namespace surfplot {

// A triangle's depth as a function of the pixel coordinates: Depth0 at (Column0, Row0), changing
// by PerColumn and PerRow per pixel. Greater depths are nearer the viewer.
struct TDepthPlane {
    double Column0 = 0.0;
    double Row0 = 0.0;
    double Depth0 = 0.0;
    double PerColumn = 0.0;
    double PerRow = 0.0;

    double DepthAt(double column, double row) const
    {
        return Depth0 + PerColumn * (column - Column0) + PerRow * (row - Row0);
    }
    // At least how much the depth changes from one pixel to a neighbour.
    double Slope() const { return std::fabs(PerColumn) + std::fabs(PerRow); }
};

// A corner of a triangle on the raster: whole coordinates fall on pixel centres.
struct TDepthPoint {
    double Column = 0.0;
    double Row = 0.0;
    double Depth = 0.0;
};

// The plane through three corners; false when they cover no area on the raster, or so little that
// the depth's slope is beyond the double range.
bool DepthPlaneThrough(const TDepthPoint& a, const TDepthPoint& b, const TDepthPoint& c, TDepthPlane& plane);

// Which triangle is in front at each pixel: the triangles are given back to front, and each
// covers the pixel centres inside it (its edges included), so the last to cover a pixel is the one
// in front there. TIndex holds a triangle's number, below Capacity.
template <class TIndex>
class TFrontBufferOf {
public:
    // Sizes the buffer for a raster, with nothing in front anywhere, and lets triangles cover
    // all of it. Memory is taken only when the raster grows beyond what the buffer held before;
    // for a raster of the same size as before, only what triangles reached is cleared (see Clear).
    void Resize(int width, int height);
    // From now until the next Resize, triangles cover only the pixels inside the box: outside it
    // nothing is in front.
    void LimitTo(const TPixelBox& box);
    // Nothing in front anywhere again: only the rectangle that triangles reached is cleared.
    void Clear();
    // Covers the pixel centres inside the triangle with its index, which is below Capacity.
    // Corners far off the raster are fine; a triangle that covers no area covers nothing.
    void Cover(const TDepthPoint& a, const TDepthPoint& b, const TDepthPoint& c, std::int32_t index);
    // The index of the triangle in front at the pixel, or NoTriangle.
    std::int32_t FrontAt(std::int64_t column, std::int64_t row) const
    {
        return triangles_[static_cast<std::size_t>(row) * width_ + column];
    }
    // The width of the raster the buffer was last sized for.
    int Width() const { return width_; }
    // The triangles in front along a row: FrontAt(column, row) is Row(row)[column].
    const TIndex* Row(std::int64_t row) const { return triangles_.data() + static_cast<std::size_t>(row) * width_; }

    static constexpr std::int32_t NoTriangle = -1;
    // How many triangles the buffer can number: 0 to Capacity - 1, NoTriangle apart.
    static constexpr std::size_t Capacity = std::numeric_limits<TIndex>::max();

private:
    // Covers the rows from `firstRow` to `lastRow` between a left and a right edge, within the
    // coverable columns. The edges cross
    // `firstRow` at the given columns and move by the given columns per row.
    void CoverRows(int firstRow, int lastRow, double leftColumn, double leftSlope, double rightColumn,
                   double rightSlope, TIndex index);

    int width_ = 0;
    int height_ = 0;
    // The pixels that triangles may cover: all of the raster unless limited.
    TPixelBox coverable_;
    // Row by row, and a few spare entries past the last row that filling a span may rewrite.
    std::vector<TIndex> triangles_;
    // The rectangle of pixels that Cover may have reached since the last Clear.
    TPixelBox touched_;
};

extern template class TFrontBufferOf<std::int16_t>;
extern template class TFrontBufferOf<std::int32_t>;

// For surfaces of any size.
using TFrontBuffer = TFrontBufferOf<std::int32_t>;
// For surfaces of fewer than 32767 triangles (see docs/performance.md, hidden lines).
using TSmallFrontBuffer = TFrontBufferOf<std::int16_t>;

}  // namespace surfplot
