/*
 * Builds the world-to-pixel mapping once: each scale is worked out in extended precision and
 * stored as a double, and the offsets are then derived from those stored scales.
 */
#include "view/PixelMapping.h"

#include "numeric/Extended.h"
#include "numeric/FloatingPointFault.h"

namespace surfplot {

TPixelMapping PixelMappingOf(const TWorldWindow& window, int width, int height)
{
    const long double worldWidth = static_cast<long double>(window.WindowX2) - window.WindowX1;
    const long double worldHeight = static_cast<long double>(window.WindowY2) - window.WindowY1;
    if (worldWidth == 0.0L || worldHeight == 0.0L) RaiseFloatFault(TFloatFaultKind::DivisionByZero);

    // The offsets use the scales as stored.
    TPixelMapping mapping;
    mapping.ScaleX = StoreReal(width / worldWidth);
    mapping.ScaleY = StoreReal(height / worldHeight);
    // For x1=0 and y2=4 over a world width and height of 4 on an 8x8 raster: both scales are 2,
    // OffsetX is 0 and OffsetY is 8, so y=4 lands on row 0.
    mapping.OffsetX = StoreReal(-static_cast<long double>(window.WindowX1) * mapping.ScaleX);
    mapping.OffsetY = StoreReal(static_cast<long double>(window.WindowY2) * mapping.ScaleY);
    return mapping;
}

}  // namespace surfplot
