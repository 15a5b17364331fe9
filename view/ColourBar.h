#pragma once
// The colour bar of a picture coloured by height with axes: the map's colours over the heights
// drawn, upright beside the picture, with nice values at ticks on its right (or, with level curves,
// the levels' values, each level a black line across the bar), placed where it covers none of the
// surface's lines and no label. With level curves and axes but no colour, a key stands there
// instead: a short black line and the value of each level, the highest at the top.

#include <optional>
#include <vector>

#include "view/Axes.h"
#include "view/HeightColours.h"
#include "view/SurfacePicture.h"
#include "view/TextLabels.h"

namespace surfplot {

struct TColourBar {
    // The bar's rectangle in whole pixels: columns Left to Left + Width - 1, rows Top to
    // Top + Height - 1, the highest height at the top.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // The colour of each row of the bar, from the top.
    std::vector<TColor> Rows;
    // Its outline and ticks in AxesGrey, the levels' lines in Black, and the values in Black. A
    // key has no rows and no outline.
    std::vector<TAxesLine> Lines;
    std::vector<TAxesLine> LevelLines;
    std::vector<TPlacedLabel> Labels;
};

// The tick values for the span: multiples of 1, 2 or 5 times a power of ten, the step the
// smallest of those giving at most 5 ticks within the span (its bounds included); the one value
// for an empty span.
std::vector<double> ColourBarTicks(THeightSpan span);

// The bar (or the key of the levels) for a picture with axes, coloured by height or with level
// curves, whose raster `drawn` holds the surface and the axes as drawn (the labels of the axes also
// given, `placed`); none when the picture has neither, shows no axes, or no place on the raster is
// free for it.
std::optional<TColourBar> LayOutColourBar(const TSurfacePicture& picture, const TRaster& drawn,
                                          const std::vector<TPlacedLabel>& placed, const TTextEngine& text);

// Whether the picture asks for a bar or a key: axes shown, and coloured by height or with levels.
bool ShowsColourBar(const TSurfacePicture& picture);

// The white kept around a bar's block and its labels, in pixels, besides the picture's margin.
inline constexpr int ColourBarClearance = 4;

// Draws the bar over the raster (its rectangle is white there).
void DrawColourBar(const TColourBar& bar, TRaster& raster, const TTextEngine& text);

}  // namespace surfplot
