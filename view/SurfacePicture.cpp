#include "view/SurfacePicture.h"

namespace surfplot {

THeightSpan ColouredHeights(const TSurfacePicture& picture)
{
    return ClippedHeights(SampledHeights(picture.Grid), picture.Heights);
}

void TSurfaceRenderer::Draw(const TSurfacePicture& picture, TView3D& view)
{
    view.StartPicture(picture.Setting);
    DrawCurves(picture, view);
    DrawContours(picture, view);
}

void TSurfaceRenderer::RemoveHiddenLinesFromPlain(const TSurfacePicture& picture, TView3D& view)
{
    // The sweep's picture is red: so is what is drawn again of it, whatever an earlier drawing was.
    hiddenLines_.ColourBy(nullptr);
    hiddenLines_.CutAt(picture.Heights);
    hiddenLines_.RemoveFromPlain(picture.Grid, view, wireframe_);
}

void TSurfaceRenderer::FinishSweptPicture(const TSurfacePicture& picture, TView3D& view)
{
    if (!picture.Colouring.ByHeight()) {
        if (picture.HiddenLines == THiddenLines::Remove) RemoveHiddenLinesFromPlain(picture, view);
        return;
    }
    // The sweep set the view's projection and window: only the raster is cleared.
    view.FillImage(White.Red, White.Green, White.Blue);
    DrawCurves(picture, view);
}

void TSurfaceRenderer::DrawCurves(const TSurfacePicture& picture, TView3D& view)
{
    const bool coloured = picture.Colouring.ByHeight();
    if (coloured) colours_ = THeightColours(ColourMapOf(picture.Colouring.Map), ColouredHeights(picture));
    if (picture.HiddenLines == THiddenLines::Remove) {
        hiddenLines_.ColourBy(coloured ? &colours_ : nullptr);
        hiddenLines_.CutAt(picture.Heights);
        hiddenLines_.Draw(picture.Grid, view);
    } else if (coloured) {
        colouredWireframe_.CutAt(picture.Heights);
        colouredWireframe_.DrawCurves(picture.Grid, view, colours_);
    } else {
        wireframe_.CutAt(picture.Heights);
        wireframe_.DrawCurves(picture.Grid, view, SurfaceRed);
    }
}

void TSurfaceRenderer::DrawContours(const TSurfacePicture& picture, TView3D& view)
{
    if (!picture.Contours.Any()) return;
    contours_.Find(picture.Contours, picture.Grid, picture.Heights);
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
