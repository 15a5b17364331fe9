#pragma once
// sRGB colours in CIELAB (D65 white), for lightening and darkening by perceived lightness.

#include "view/ViewGeometry.h"

namespace surfplot {

struct TLab {
    double L = 0.0;  // lightness, 0 (black) to 100 (white)
    double A = 0.0;
    double B = 0.0;
};

TLab LabOf(TColor colour);
// The nearest sRGB colour, each channel clamped into 0..255 and rounded.
TColor ColourOf(const TLab& lab);

// The colour with its lightness, and its a* and b* alike, times `share` (0 to 1): the same hue,
// darker by that share of its perceived lightness. A share of 1 gives the colour itself.
TColor DarkenedByLightness(TColor colour, double share);

}  // namespace surfplot
