/*
 * Drives the drawing of a surface picture. Draw starts the view, then draws the curves and the
 * contours. After a sweep, FinishSweptPicture either removes hidden lines from the plain red
 * picture or clears the raster and draws the picture again in colour. DrawCurves picks one of
 * three drawers by hidden-line mode and colouring, and the renderer's shared colours_ is rebuilt
 * there before any of them reads it.
 */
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
    hiddenLines_.FillBy(nullptr, true);
    hiddenLines_.CutAt(picture.Heights);
    hiddenLines_.RemoveFromPlain(picture.Grid, view, wireframe_);
}

void TSurfaceRenderer::FinishSweptPicture(const TSurfacePicture& picture, TView3D& view)
{
    // Uncoloured and unfilled, the sweep's red lines stand as drawn; only a request to remove
    // hidden lines changes them.
    if (!UsesColourMap(picture)) {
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
    const bool filled = picture.Surface.Filled();
    // colours_ is rebuilt only when the map is used; otherwise it keeps an earlier picture's
    // colours, which the branches below then never read.
    if (UsesColourMap(picture)) colours_ = THeightColours(ColourMapOf(picture.Colouring.Map), ColouredHeights(picture));
    if (HidesBehindSurface(picture)) {
        hiddenLines_.ColourBy(coloured ? &colours_ : nullptr);
        hiddenLines_.FillBy(filled ? &colours_ : nullptr, picture.Surface.Mesh, picture.Surface.Lit);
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
    if (HidesBehindSurface(picture)) {
        hiddenLines_.DrawContourPieces(picture.Grid, view, contours_.Pieces(), std::nullopt, Black);
        // With a base height the same pieces are drawn twice: first with no base, then with it.
        if (base) hiddenLines_.DrawContourPieces(picture.Grid, view, contours_.Pieces(), base, Black);
        return;
    }
    DrawEveryContourPiece(contours_.Pieces(), std::nullopt, view, Black);
    if (base) DrawEveryContourPiece(contours_.Pieces(), base, view, Black);
}

}  // namespace surfplot
