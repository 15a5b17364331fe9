#pragma once
// What the fuzz targets check on a whole raster. Kept out of the coverage, whose branches they
// say nothing about, and out of AddressSanitizer, whose check of every pixel read would take most
// of a run: they only read the rasters' own rows, by the rasters' own sizes.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "view/HiddenLines.h"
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

// The rule that the plain picture and the one with hidden lines removed, drawn from the same
// picture, break, or nothing: the plain picture is red on white; the other red and blue on white,
// white all over when a fault ended it, and setting only pixels that the plain picture sets.
__attribute__((no_sanitize("coverage", "address"))) inline std::string_view BrokenModeRule(const TRaster& plain,
                                                                                const TRaster& hidden,
                                                                                bool hiddenCompletes)
{
    if (plain.Width() != hidden.Width() || plain.Height() != hidden.Height()) return "both pictures have one size";
    const int width = plain.Width();
    const int height = plain.Height();
    static const std::vector<std::uint8_t> whiteRow(PictureWidth * 3, 255);
    const bool rowsFit = width <= PictureWidth;
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* p = plain.Row(r);
        const std::uint8_t* h = hidden.Row(r);
        // Most rows of a picture are white in both.
        if (rowsFit && std::memcmp(p, whiteRow.data(), 3 * width) == 0 &&
            std::memcmp(h, whiteRow.data(), 3 * width) == 0) {
            continue;
        }
        for (int c = 0; c < width; ++c, p += 3, h += 3) {
            if (!IsColour(p, White) && !IsColour(p, SurfaceRed)) return "the plain picture is red on white";
            if (IsColour(h, White)) continue;
            if (!hiddenCompletes) return "a fault leaves the picture with hidden lines removed white";
            if (!IsColour(h, SurfaceRed) && !IsColour(h, UndersideBlue)) {
                return "the picture with hidden lines removed is red and blue on white";
            }
            if (IsColour(p, White)) return "the picture with hidden lines removed sets only pixels of the plain picture";
        }
    }
    return {};
}

// Whether a pixel within `reach` pixels of the frame point (x, y) is set: the centre of pixel
// (c, r) is the frame point (c + 0.5, r + 0.5).
__attribute__((no_sanitize("coverage", "address"))) inline bool SetNear(const TRaster& raster, double x, double y, int reach)
{
    const long centreColumn = std::lround(x - 0.5);
    const long centreRow = std::lround(y - 0.5);
    for (long r = centreRow - reach; r <= centreRow + reach; ++r) {
        if (r < 0 || r >= raster.Height()) continue;
        for (long c = centreColumn - reach; c <= centreColumn + reach; ++c) {
            if (c < 0 || c >= raster.Width()) continue;
            if (!IsColour(raster.Row(static_cast<int>(r)) + 3 * c, White)) return true;
        }
    }
    return false;
}

}  // namespace surfplot::fuzzing
