#pragma once
// The level curves a picture draws: found from its grid at its levels, and drawn black over the
// surface (and, when asked, on the plane of its lowest height), every pixel, as DrawLine draws.

#include <optional>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/ContourLevels.h"
#include "view/MarchingSquares.h"
#include "view/View3D.h"

namespace surfplot {

// Keeps its memory from one drawing to the next: the same grid and levels again take none.
class TContourLines {
public:
    // Finds the pieces of every level of `options` in the grid (AppendContourPieces), cut to the
    // height range as ContourLevelsOf cuts them; the levels are kept in ascending order.
    void Find(const TContourOptions& options, const TSurfaceGrid& grid, const THeightRange& range = {});
    const std::vector<double>& Levels() const { return levels_; }
    const std::vector<TContourPiece>& Pieces() const { return pieces_; }
    // The height of the plane below the surface that the curves are drawn on too: the lowest
    // drawn height (clamped into the height range), when the options ask for it and some height
    // is drawn.
    std::optional<double> BaseHeight() const { return baseHeight_; }

private:
    std::vector<double> levels_;
    std::vector<TContourPiece> pieces_;
    std::optional<double> baseHeight_;
};

// Draws every piece with DrawLine in `colour`, each end projected and mapped like a grid point;
// with `height`, at that height instead of the piece's own. A fault ends the drawing where it
// arises.
void DrawEveryContourPiece(const std::vector<TContourPiece>& pieces, std::optional<double> height, TView3D& view,
                           TColor colour);

}  // namespace surfplot
