/*
 * Finds a grid's level-curve pieces and keeps them with their levels and base height for drawing;
 * Find refills all three each call, reusing their memory.
 */
#include "view/ContourLines.h"

#include <algorithm>

namespace surfplot {

void TContourLines::Find(const TContourOptions& options, const TSurfaceGrid& grid, const THeightRange& range)
{
    ContourLevelsOf(options, grid, levels_, range);
    // Given values keep their given order, so sorting makes the levels ascending.
    std::sort(levels_.begin(), levels_.end());
    pieces_.clear();
    AppendContourPieces(grid, levels_, pieces_);
    // Cleared first, so a later Find without Base drops an earlier base height.
    baseHeight_.reset();
    if (options.Base) {
        const TDrawnHeights heights = DrawnHeightsOf(grid);
        if (heights.Any) baseHeight_ = range.Clamped(heights.Low);
    }
}

void DrawEveryContourPiece(const std::vector<TContourPiece>& pieces, std::optional<double> height, TView3D& view,
                           TColor colour)
{
    for (const TContourPiece& piece : pieces) {
        TSurfacePoint from = piece.From;
        TSurfacePoint to = piece.To;
        // Both ends are flattened onto the base plane.
        if (height) from.Z = to.Z = *height;
        view.DrawLine(view.PixelOf(view.ProjectParallel(from)), view.PixelOf(view.ProjectParallel(to)), colour);
    }
}

}  // namespace surfplot
