#pragma once
// Labels of text: what the picture code needs to lay them out and draw them, without knowing the
// library that shapes and renders the text (files/TextEngine.h gives the one we have). Sizes and
// positions are in units of the picture's frame, one unit to a raster pixel.

#include <string>
#include <string_view>

#include "view/Raster.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// How far the font reaches above and below the baseline at one size, both at least 0: the same
// for every label of that size, so that labels on one line share their box's top and bottom.
struct TFontMetrics {
    double Ascent = 0.0;
    double Descent = 0.0;
};

// A label's box around its baseline's left end: its text's advance width across, the font's
// ascent above and descent below (what a PDF reader reports for a word).
struct TLabelBox {
    double Width = 0.0;
    double Ascent = 0.0;
    double Descent = 0.0;

    double Height() const { return Ascent + Descent; }
};

// A label where the layout put it: the text (UTF-8) at `Size` units (the font's em), its
// baseline starting at `Origin`, drawn in `Colour`.
struct TPlacedLabel {
    std::string Text;
    double Size = 0.0;
    TVectorPoint Origin;
    TColor Colour = Black;
};

// Measures and draws labels in one font. Measuring depends only on the text and the size, never
// on where a label goes, and scales linearly with the size. Sizes are greater than 0 and texts
// valid UTF-8; otherwise, or when the library behind it fails, a call raises std::runtime_error
// and the engine goes on working.
class TTextEngine {
public:
    virtual ~TTextEngine() = default;

    // The font's ascent and descent at `size` units.
    virtual TFontMetrics Metrics(double size) const = 0;
    // The box of `utf8` at `size` units: Width is the advance of the whole text, Ascent and
    // Descent are Metrics(size)'s.
    virtual TLabelBox Measure(std::string_view utf8, double size) const = 0;
    // Draws the label onto the raster, anti-aliased over what is there: ink only within its box
    // (give or take a pixel's edge), clipped to the raster.
    virtual void DrawOnRaster(TRaster& raster, const TPlacedLabel& label) const = 0;
};

}  // namespace surfplot
