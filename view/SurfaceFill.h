#pragma once
// The colours of a filled surface's triangles: the colour map's colour at the triangle's mean
// height, darkened on the underside, lit by a light from the viewer's side.

#include <cstdint>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/HeightColours.h"
#include "view/SurfaceTriangles.h"
#include "view/Vector3.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The share of its colour that a triangle with this normal keeps: 0.35 + 0.65 |cos θ|, θ the angle
// between the normal and the direction toward the viewer; 0.35 for a normal of no length.
double LightShare(const TVector3& normal, const TVector3& towardViewer);

// Each channel times the share (0 to 1), rounded: the hue stays.
inline TColor Lit(TColor colour, double share)
{
    const auto lit = [share](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * share + 0.5); };
    return {lit(colour.Red), lit(colour.Green), lit(colour.Blue)};
}

// The fill colour of every triangle of `triangles` (as last set up for `grid`), by triangle number:
// the Top colour of the mean of its corners' heights (each first clamped into the colours' span, as
// for a segment), or the Underside colour where it shows its underside, lit by LightShare of its
// normal in the surface's own coordinates (worked out in doubles where they hold it: the share only
// picks among 256 levels of each channel). A hole's triangles get white; they are never filled.
void ColourFill(const TSurfaceGrid& grid, const TSurfaceTriangles& triangles, const THeightColours& colours,
                const TVector3& towardViewer, std::vector<TColor>& fill);

}  // namespace surfplot
