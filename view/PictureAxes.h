#pragma once
// A surface picture's axes on its raster and in its vector picture: where the layout of
// view/Axes.h meets the pictures that show it.

#include <optional>

#include "view/Axes.h"
#include "view/ColourBar.h"
#include "view/SurfacePicture.h"
#include "view/TextLabels.h"
#include "view/View3D.h"

namespace surfplot {

// The layout of the picture's axes on a raster that holds its surface as TSurfaceRenderer::Draw
// drew it; empty when the picture shows none.
TAxesLayout PictureAxesLayout(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text);

// Draws the picture's axes over the surface that the raster holds (as TSurfaceRenderer::Draw drew
// it), and beside them the colour bar of a picture coloured by height (view/ColourBar.h): nothing
// when the picture shows none.
void DrawPictureAxes(const TSurfacePicture& picture, TRaster& raster, const TTextEngine& text);

// The layout of the picture's axes on a raster of `size`, laid out from the surface drawn there
// (as far as a fault lets it be drawn); empty when the picture shows none.
TAxesLayout PictureAxesLayoutAt(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text);

// What a raster of `size` shows over the picture's surface: the layout of its axes, and the colour
// bar (or key) laid out over the surface and those axes as drawn there (view/ColourBar.h). The
// surface is drawn once for both; both are empty when the picture shows no axes.
struct TPictureAnnotations {
    TAxesLayout Axes;
    std::optional<TColourBar> Bar;
};
TPictureAnnotations PictureAnnotationsAt(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text);

}  // namespace surfplot
