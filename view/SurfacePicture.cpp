#include "view/SurfacePicture.h"

namespace surfplot {

void TSurfaceRenderer::Draw(const TSurfacePicture& picture, TView3D& view)
{
    view.FillImage(White.Red, White.Green, White.Blue);
    const TWorldWindow& window = picture.Window;
    view.SetWorldWindow(window.WindowX1, window.WindowX2, window.WindowY1, window.WindowY2);
    view.Projection = picture.Projection;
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
