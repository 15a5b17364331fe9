#pragma once
// How a surface picture's lines are coloured.

#include "view/ColourMap.h"

namespace surfplot {

enum class TColouringMode {
    // Every line red, the underside blue with hidden lines removed: the picture as it always was.
    Red,
    // Each segment in the map's colour at its mean height (view/HeightColours.h).
    Height,
};

struct TSurfaceColouring {
    TColouringMode Mode = TColouringMode::Red;
    TColourMapName Map = TColourMapName::Viridis;

    bool ByHeight() const { return Mode == TColouringMode::Height; }
    friend bool operator==(const TSurfaceColouring&, const TSurfaceColouring&) = default;
};

}  // namespace surfplot
