// Raster lines: the pixel walk of view/PixelWalk.h, writing straight into the rows.

#include "view/View3D.h"

#include <cstdint>
#include <utility>

#include "view/PixelWalk.h"

namespace surfplot {

namespace {

// Writes each pixel of the walk in the raster's byte order; a row's address is fetched only when
// the walk enters the row.
struct TRasterPen {
    TRaster& Image;
    std::uint8_t Blue;
    std::uint8_t Green;
    std::uint8_t Red;

    std::uint8_t* RowAt(std::int64_t r) const { return Image.Row(static_cast<int>(r)); }

    void Set(std::uint8_t* row, std::int64_t c) const
    {
        WritePixel(row + 3 * c, {Red, Green, Blue});
    }
};

}  // namespace

// Aligned to a cache line, so that where the linker puts it does not decide how fast its short loops
// run (docs/performance.md).
[[gnu::aligned(64)]] void TView3D::DrawLine(TPixelPoint p, TPixelPoint q, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Never clipped: all or nothing.
    if (!BothEndsOnRaster(Image, p, q)) return;
    // Drawing from the left end makes the pixels independent of the order of the ends.
    if (WalksFromSecondEnd(p, q)) std::swap(p, q);
    TRasterPen pen{Image, blue, green, red};
    WalkLineFromStart(p, q, pen);
}

}  // namespace surfplot
