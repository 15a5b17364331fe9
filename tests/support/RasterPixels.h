/*
 * Counts the raster's pixels of one exact colour, reading each row three bytes per pixel in blue,
 * green, red order.
 */
#pragma once
// Counting the pixels of a raster by colour.

#include "view/Raster.h"
#include "view/ViewGeometry.h"

namespace surfplot::testing_raster {

inline int PixelsOfColour(const TRaster& raster, TColor colour)
{
    int count = 0;
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            count += pixel[0] == colour.Blue && pixel[1] == colour.Green && pixel[2] == colour.Red;
        }
    }
    return count;
}

}  // namespace surfplot::testing_raster
