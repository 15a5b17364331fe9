// The view's world-to-pixel mapping: a TPixelMapping value (PixelMapping.h), set and applied.

#include "view/View3D.h"

namespace surfplot {

void TView3D::SetWorldWindow(double x1, double x2, double y1, double y2)
{
    mapping_ = PixelMappingOf({x1, x2, y1, y2}, Image.Width(), Image.Height());
}

std::int32_t TView3D::WorldToColumn(double x) const { return mapping_.Column(x); }

std::int32_t TView3D::WorldToRow(double y) const { return mapping_.Row(y); }

}  // namespace surfplot
