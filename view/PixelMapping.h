#pragma once
// The mapping of the drawing plane to the pixels of a raster, as a value: made once from the world
// window and the raster's size, then applied to every point.

#include <cstdint>

#include "numeric/NearestInteger.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// column = ScaleX * x + OffsetX and row = OffsetY - ScaleY * y, each formed in extended precision
// from the stored doubles. Whole values fall on pixel centres.
struct TPixelMapping {
    double ScaleX = 0.0;
    double ScaleY = 0.0;
    double OffsetX = 0.0;
    double OffsetY = 0.0;

    // The pixel coordinates before rounding.
    long double UnroundedColumn(double x) const { return static_cast<long double>(ScaleX) * x + OffsetX; }
    long double UnroundedRow(double y) const { return static_cast<long double>(OffsetY) - static_cast<long double>(ScaleY) * y; }
    // The same rounded straight from extended precision to the nearest integer, halves to even: a
    // double in between could turn a value just past a half into an exact half. A coordinate
    // outside the 32-bit range raises the invalid-operation fault.
    std::int32_t Column(double x) const { return RoundToInt32(UnroundedColumn(x)); }
    std::int32_t Row(double y) const { return RoundToInt32(UnroundedRow(y)); }
    // The pixel of a point of the drawing plane: its column is rounded first.
    TPixelPoint PixelOf(TPlanePoint point) const { return {Column(point.U), Row(point.V)}; }

    friend bool operator==(const TPixelMapping&, const TPixelMapping&) = default;
};

// The mapping that puts world x1 on the left edge of a width x height raster, x2 on its right edge,
// y1 on its bottom and y2 on its top. Equal edges raise the division-by-zero fault; a scale or
// offset beyond the double range, overflow: the x scale, the y scale, then the offsets.
TPixelMapping PixelMappingOf(const TWorldWindow& window, int width, int height);

}  // namespace surfplot
