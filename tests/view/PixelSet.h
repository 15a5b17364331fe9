#pragma once
// The pixels a drawing set, read back from the raster: every pixel that is no longer white.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <utility>

#include "view/Raster.h"
#include "view/View3D.h"

namespace surfplot {

inline std::ostream& operator<<(std::ostream& out, TPixelPoint p)
{
    return out << "(" << p.Column << ", " << p.Row << ")";
}

}  // namespace surfplot

namespace surfplot::testing_view {

// (column, row)
using TPixel = std::pair<int, int>;
using TPixelSet = std::set<TPixel>;

// The pen of the drawing tests: three different bytes, so that a mixed-up byte order shows.
inline constexpr TColor Pen{200, 10, 30};

// The pixels that are not white. Each one must carry exactly the pen's bytes, blue first.
inline TPixelSet DrawnPixels(const TRaster& raster, TColor pen = Pen)
{
    TPixelSet pixels;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) continue;
            pixels.insert({c, r});
            if (pixel[0] != pen.Blue || pixel[1] != pen.Green || pixel[2] != pen.Red) {
                ADD_FAILURE() << "pixel (" << c << ", " << r << ") has bytes " << int{pixel[0]} << ", "
                              << int{pixel[1]} << ", " << int{pixel[2]};
            }
        }
    }
    return pixels;
}

}  // namespace surfplot::testing_view
