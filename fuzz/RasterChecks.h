#pragma once
// What the fuzz targets check on a whole raster. Kept out of the coverage, whose branches they
// say nothing about, and out of AddressSanitizer, whose check of every pixel read would take most
// of a run: they only read the rasters' own rows, by the rasters' own sizes.

#include <cstdint>

#include "view/Raster.h"
#include "view/ViewGeometry.h"

namespace surfplot::fuzzing {

__attribute__((no_sanitize("coverage", "address"))) inline bool IsColour(const std::uint8_t* pixel, TColor colour)
{
    return pixel[0] == colour.Blue && pixel[1] == colour.Green && pixel[2] == colour.Red;
}

// Every pixel white or red.
__attribute__((no_sanitize("coverage", "address"))) inline bool OnlyWhiteAndRed(const TRaster& raster)
{
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            if (!IsColour(pixel, White) && !IsColour(pixel, SurfaceRed)) return false;
        }
    }
    return true;
}

}  // namespace surfplot::fuzzing
