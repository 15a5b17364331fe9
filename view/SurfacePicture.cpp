#include "view/SurfacePicture.h"

namespace surfplot {

void TSurfaceRenderer::Draw(const TSurfacePicture& picture, TView3D& view)
{
    view.StartPicture(picture.Setting);
    if (picture.HiddenLines == THiddenLines::Remove) {
        hiddenLines_.Draw(picture.Grid, view);
    } else {
        wireframe_.DrawCurves(picture.Grid, view, SurfaceRed);
    }
}

void TSurfaceRenderer::RemoveHiddenLinesFromPlain(const TSurfacePicture& picture, TView3D& view)
{
    hiddenLines_.RemoveFromPlain(picture.Grid, view, wireframe_);
}

}  // namespace surfplot
