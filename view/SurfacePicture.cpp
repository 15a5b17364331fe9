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
    DrawContours(picture, view);
}

void TSurfaceRenderer::RemoveHiddenLinesFromPlain(const TSurfacePicture& picture, TView3D& view)
{
    hiddenLines_.RemoveFromPlain(picture.Grid, view, wireframe_);
}

void TSurfaceRenderer::DrawContours(const TSurfacePicture& picture, TView3D& view)
{
    if (!picture.Contours.Any()) return;
    contours_.Find(picture.Contours, picture.Grid);
    const std::optional<double> base = contours_.BaseHeight();
    if (picture.HiddenLines == THiddenLines::Remove) {
        hiddenLines_.DrawContourPieces(picture.Grid, view, contours_.Pieces(), std::nullopt, Black);
        if (base) hiddenLines_.DrawContourPieces(picture.Grid, view, contours_.Pieces(), base, Black);
        return;
    }
    DrawEveryContourPiece(contours_.Pieces(), std::nullopt, view, Black);
    if (base) DrawEveryContourPiece(contours_.Pieces(), base, view, Black);
}

}  // namespace surfplot
