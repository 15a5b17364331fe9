#include "view/SurfacePicture.h"

namespace surfplot {

void TSurfaceRenderer::Draw(const TSurfacePicture& picture, TView3D& view)
{
    view.StartPicture(picture.Setting);
    if (RemovesHiddenLines(picture)) {
        hiddenLines_.CutAt(picture.Heights);
        hiddenLines_.Draw(picture.Grid, view);
    } else {
        wireframe_.CutAt(picture.Heights);
        wireframe_.DrawCurves(picture.Grid, view, SurfaceRed);
    }
}

void TSurfaceRenderer::RemoveHiddenLinesFromPlain(const TSurfacePicture& picture, TView3D& view)
{
    hiddenLines_.CutAt(picture.Heights);
    hiddenLines_.RemoveFromPlain(picture.Grid, view, wireframe_);
}

}  // namespace surfplot
