#pragma once
// The colours of a filled surface's triangles: the colour map's colour at the triangle's mean
// height, darkened on the underside, lit by a light from above the viewer's left shoulder.

#include <cstdint>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/CieLab.h"
#include "view/HeightColours.h"
#include "view/SurfaceTriangles.h"
#include "view/Vector3.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The share of its colour's lightness that a lit triangle keeps: never below LitFloor, so the colour
// map stays readable.
inline constexpr double LitFloor = 0.62;

// The direction the light comes from, of length 1: toward the viewer, raised toward the z axis and
// turned to the viewer's left, so that it falls over the viewer's left shoulder and slopes turned
// toward it and away from it differ. Toward the viewer alone when the view is straight along z.
TVector3 LightFrom(const TVector3& towardViewer);

// LitFloor + (1 - LitFloor) max(0, (cos θ + 0.25) / 1.25), θ the angle between the light (LightFrom)
// and the normal turned to face the viewer: the light wraps a little around the surface. A normal of
// no length is taken as edge-on to the light.
double LightShare(const TVector3& normal, const TVector3& towardViewer);

// The colour with its CIELAB lightness times the share (DarkenedByLightness): the hue stays.
TColor Lit(TColor colour, double share);

// The fill colour of every triangle of `triangles` (as last set up for `grid`), by triangle number:
// the Top colour of the mean of its corners' heights (each first clamped into the colours' span, as
// for a segment), or the Underside colour where it shows its underside, lit by LightShare of its
// normal in the surface's own coordinates (worked out in doubles where they hold it: the share only
// picks among 256 levels of each channel), or unlit without `lit`. A hole's triangles get white;
// they are never filled.
void ColourFill(const TSurfaceGrid& grid, const TSurfaceTriangles& triangles, const THeightColours& colours,
                const TVector3& towardViewer, std::vector<TColor>& fill, bool lit = true);

}  // namespace surfplot
