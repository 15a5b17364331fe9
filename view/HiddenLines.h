#pragma once
// The surface as a solid: the parts of the wireframe that the surface itself hides are left out,
// its top side (facing +z) drawn red and its underside blue.

#include <functional>

#include "view/SurfaceGrid.h"
#include "view/View3D.h"

namespace surfplot {

inline constexpr TColor UndersideBlue{0, 0, 255};

// A piece of an edge that is seen: the pixels First to Last of the raster line from From to To, in
// the order DrawLine sets them (from the left end; a vertical line in its own order), all in one
// colour. The unrounded ends let a vector picture draw the same piece.
struct TVisiblePiece {
    TPixelPoint From;
    TPixelPoint To;
    long double FromColumn = 0.0L;
    long double FromRow = 0.0L;
    long double ToColumn = 0.0L;
    long double ToRow = 0.0L;
    int First = 0;
    int Last = 0;
    TColor Colour;
};

class THiddenLineDrawing {
public:
    // Draws the curves that the grid's sampling reached with hidden parts left out, onto the
    // view's raster as the caller cleared, mapped and projected it.
    void Draw(const TSurfaceGrid& grid, TView3D& view);
    // The seen pieces of every edge, in drawing order: exactly what Draw sets.
    void ForEachVisiblePiece(const TSurfaceGrid& grid, const TView3D& view,
                             const std::function<void(const TVisiblePiece&)>& visit);
};

}  // namespace surfplot
