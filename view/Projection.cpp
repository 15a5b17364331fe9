// The world-to-pixel mapping and the parallel projection. Every value is formed in extended
// precision and rounded once: to a double when stored, to an integer when it becomes a pixel.

#include "view/View3D.h"

#include "numeric/Extended.h"
#include "numeric/FloatingPointFault.h"
#include "numeric/NearestInteger.h"

namespace surfplot {

void TView3D::SetWorldWindow(double x1, double x2, double y1, double y2)
{
    const long double worldWidth = static_cast<long double>(x2) - x1;
    const long double worldHeight = static_cast<long double>(y2) - y1;
    if (worldWidth == 0.0L || worldHeight == 0.0L) RaiseFloatFault(TFloatFaultKind::DivisionByZero);

    // The offsets use the scales as stored, so the four are computed first and stored together:
    // a fault leaves the previous mapping whole.
    const double scaleX = StoreReal(Image.Width() / worldWidth);
    const double scaleY = StoreReal(Image.Height() / worldHeight);
    const double offsetX = StoreReal(-static_cast<long double>(x1) * scaleX);
    const double offsetY = StoreReal(static_cast<long double>(y2) * scaleY);
    ScaleX = scaleX;
    ScaleY = scaleY;
    OffsetX = offsetX;
    OffsetY = offsetY;
}

// The pixel coordinates go straight from extended precision to an integer: rounding to a double
// first could turn a value just past a half into an exact half.
std::int32_t TView3D::WorldToColumn(double x) const { return RoundToInt32(UnroundedColumn(x)); }

std::int32_t TView3D::WorldToRow(double y) const { return RoundToInt32(UnroundedRow(y)); }

}  // namespace surfplot
