#include "view/HiddenLines.h"

#include "view/Wireframe.h"

namespace surfplot {

// Not yet removing anything: the plain wireframe.
void THiddenLineDrawing::Draw(const TSurfaceGrid& grid, TView3D& view)
{
    TWireframe wireframe;
    wireframe.DrawCurves(grid, view, SurfaceRed);
}

void THiddenLineDrawing::ForEachVisiblePiece(const TSurfaceGrid&, const TView3D&,
                                             const std::function<void(const TVisiblePiece&)>&)
{
}

}  // namespace surfplot
