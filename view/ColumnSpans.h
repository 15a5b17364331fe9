#pragma once
// A region of a raster held column by column: in each column, one run of rows. Joining boxes
// that lie side by side along a thin curved band keeps it close to the band, where the box
// around it would hold much more.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "view/ViewGeometry.h"

namespace surfplot {

class TColumnSpans {
public:
    // No pixel of a raster `width` columns wide. Memory is taken only for a wider raster than before.
    void Clear(int width)
    {
        top_.assign(static_cast<std::size_t>(width), std::numeric_limits<std::int32_t>::max());
        bottom_.assign(static_cast<std::size_t>(width), std::numeric_limits<std::int32_t>::min());
        bounds_ = {};
    }
    // Adds the rows of the box to each of its columns, and those between them and the rows the
    // column held: a column's run grows to hold both. The box lies on the raster.
    void Add(const TPixelBox& box)
    {
        if (box.Empty()) return;
        for (std::int32_t column = box.Left; column <= box.Right; ++column) {
            top_[column] = std::min(top_[column], box.Top);
            bottom_[column] = std::max(bottom_[column], box.Bottom);
        }
        bounds_ = bounds_.Joining(box);
    }

    // The smallest box that holds the region.
    const TPixelBox& Bounds() const { return bounds_; }
    bool Empty() const { return bounds_.Empty(); }
    // Whether the region holds some pixel of the box.
    bool Meets(const TPixelBox& box) const
    {
        const TPixelBox near = box.Within(bounds_);
        for (std::int32_t column = near.Left; column <= near.Right; ++column) {
            if (top_[column] <= near.Bottom && bottom_[column] >= near.Top) return true;
        }
        return false;
    }
    // Hands `visit(column, top, bottom)` the run of each column that holds one, left to right.
    template <class TVisit>
    void ForEachRun(TVisit&& visit) const
    {
        for (std::int32_t column = bounds_.Left; column <= bounds_.Right; ++column) {
            if (top_[column] <= bottom_[column]) visit(column, top_[column], bottom_[column]);
        }
    }
    std::int64_t Area() const
    {
        std::int64_t area = 0;
        ForEachRun([&](std::int32_t, std::int32_t top, std::int32_t bottom) { area += bottom - top + 1; });
        return area;
    }

private:
    // Each column's first and last row; an empty column has its first row below its last.
    std::vector<std::int32_t> top_;
    std::vector<std::int32_t> bottom_;
    TPixelBox bounds_;
};

}  // namespace surfplot
