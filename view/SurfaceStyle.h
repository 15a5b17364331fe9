#pragma once
// Whether a picture shows the surface as its lines or as filled, lit cells with a mesh over them.

#include "view/ViewGeometry.h"

namespace surfplot {

enum class TSurfaceKind {
    // The curves alone: the picture as it always was.
    Wire,
    // Each triangle filled in its colour by height, lit (view/SurfaceFill.h).
    Filled,
};

struct TSurfaceStyle {
    TSurfaceKind Kind = TSurfaceKind::Wire;
    // Filled, whether the wireframe is drawn over the fill, with hidden lines removed, in MeshGrey.
    bool Mesh = true;
    // Filled, whether the light falls on the fill (view/SurfaceFill.h); unlit, the map's colours.
    bool Lit = true;

    bool Filled() const { return Kind == TSurfaceKind::Filled; }
    friend bool operator==(const TSurfaceStyle&, const TSurfaceStyle&) = default;
};

// The colour of the mesh over a filled surface.
inline constexpr TColor MeshGrey{48, 48, 48};

}  // namespace surfplot
