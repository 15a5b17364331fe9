#pragma once
// Perceptual colour maps for colouring a surface by height: each maps a position from 0 (the
// lowest height) to 1 (the highest) to a colour.

#include <array>
#include <cstddef>
#include <span>

#include "view/ViewGeometry.h"

namespace surfplot {

enum class TColourMapName {
    // The viridis map of van der Walt and Smith: dark blue through green to yellow, its lightness
    // rising evenly.
    Viridis,
    // Moreland's diverging cool-warm map: blue through a light grey to red.
    CoolWarm,
};

// A map as a table of colours evenly spaced over the positions: entry k of N stands at k / (N - 1).
struct TColourMap {
    std::span<const TColor> Colours;
    // Whether the map's middle is a neutral colour between two hues: heights of both signs are
    // then centred on it (see THeightColours).
    bool Diverging = false;
};

// The map's table: viridis as its published 256 colours, cool-warm as 257 colours interpolated in
// Moreland's Msh space between (59, 76, 192) and (180, 4, 38) through (221, 221, 221).
const TColourMap& ColourMapOf(TColourMapName name);

// The colour of the table's entry nearest the position, which is clamped to 0 to 1.
TColor ColourAt(const TColourMap& map, double position);

}  // namespace surfplot
