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

// What is said when a picture's colour bar (or key) finds no free place and is left out.
inline constexpr const char* ColourBarLeftOutNote = "colour bar left out: no free place (--fit makes room)";

// Draws the picture's axes over the surface that the raster holds (as TSurfaceRenderer::Draw drew
// it), and beside them the colour bar of a picture coloured by height (view/ColourBar.h): nothing
// when the picture shows none. True when the picture asks for a colour bar or key that no free
// place was found for, so that it was left out.
bool DrawPictureAxes(const TSurfacePicture& picture, TRaster& raster, const TTextEngine& text);

// The columns at the right edge of a picture of `size` that its colour bar (or key) takes with the
// room kept free around it, placed as on a picture where nothing else stands: a fit that leaves
// them free lets the bar stand. 0 when the picture shows none.
int ColourBarRoom(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text);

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
