#pragma once
// The surface as triangles: each cell between consecutive sampled curves is cut along its diagonal
// from point (cx, cy) to point (cx + 1, cy + 1) into two. Which side each triangle shows the
// viewer, which side the surface shows beside an edge, and which triangle is in front at each
// pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/FrontBuffer.h"
#include "view/HeightRange.h"
#include "view/Vector3.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// A triangle's corners, as grid point indices (see TSurfaceGrid::IndexOf).
using TTriangleCorners = std::array<int, 3>;

// The direction toward the viewer: (i'1, j'1, k'1) x (i'2, j'2, k'2), the direction that the
// projection collapses onto a single point of the drawing plane.
TVector3 TowardViewer(const TProjection& projection);

// A point's depth along the direction toward the viewer, in extended precision: greater is nearer.
inline long double DepthAlong(const TVector3& towardViewer, const TSurfacePoint& point)
{
    return Dot(towardViewer, {point.X, point.Y, point.Z});
}

// The triangles that share a side with a triangle, by number, for cells of `cellRows` rows and
// `cellColumns` columns numbered as TSurfaceTriangles numbers them: the other half of its cell and
// the halves of the neighbouring cells across its two other sides, NoTriangle beyond the cells.
std::array<std::int32_t, 3> NeighbouringTriangles(std::int32_t triangle, int cellColumns, int cellRows);

// Keeps its buffers from one set-up to the next: a grid of the same size takes no memory.
class TSurfaceTriangles {
public:
    // Numbers the triangles of the cells between the grid's sampled curves and finds the side each
    // shows, from where the grid's points land on the drawing plane (by grid index) and the
    // direction toward the viewer. The grid and the points are read by the calls below, not
    // copied: they stay as they are until the next SetUp.
    // A cell with a corner beyond `heights` is cut: only its part within the range covers (see
    // Cover), and every point's place on the drawing plane must be given, those beyond too.
    void SetUp(const TSurfaceGrid& grid, const TPlanePoint* planes, const TVector3& towardViewer,
               const THeightRange& heights = {});

    // How many triangles there are: two per cell; none with a single value along either axis. A
    // cell with an undefined corner (TSurfaceGrid::Defined) is a hole: its triangles are numbered
    // but are no one's (TriangleOf), show no side, cover nothing and hide nothing.
    std::size_t Count() const { return sides_.size(); }
    int CellColumns() const { return cellColumns_; }
    int CellRows() const { return cellRows_; }
    // Triangle `half` of cell (cx, cy) by its number, 2 * (cx * CellRows() + cy) + half, or
    // NoTriangle for a cell beyond the cells or a hole.
    std::int32_t TriangleOf(int cx, int cy, int half) const
    {
        const bool isCell = cx >= 0 && cx < cellColumns_ && cy >= 0 && cy < cellRows_;
        return isCell && !IsHole(cx * cellRows_ + cy) ? 2 * (cx * cellRows_ + cy) + half : TFrontBuffer::NoTriangle;
    }
    // Whether the cell numbered cx * CellRows() + cy has an undefined corner.
    bool IsHole(int cell) const { return !holes_.empty() && holes_[cell]; }
    // Half 0 of cell (cx, cy) has the corners (cx, cy), (cx + 1, cy), (cx + 1, cy + 1); half 1 has
    // (cx, cy), (cx + 1, cy + 1), (cx, cy + 1).
    TTriangleCorners CornersOf(int cx, int cy, int half) const
    {
        const TCellCorners cell = grid_->CornersOfCell(cx, cy);
        return half == 0 ? TTriangleCorners{cell.P00, cell.P10, cell.P11} : TTriangleCorners{cell.P00, cell.P11, cell.P01};
    }
    // The corners of a triangle given by its number.
    TTriangleCorners CornersOf(std::int32_t triangle) const
    {
        const int cell = triangle / 2;
        return CornersOf(cell / cellRows_, cell % cellRows_, triangle % 2);
    }

    // The side a triangle shows: +1 the top (facing +z), -1 the underside, 0 seen edge-on. A
    // reversed window only mirrors the picture: the side is decided on the drawing plane.
    int SideOf(std::int32_t triangle) const { return sides_[triangle]; }
    // Whether the triangles show different sides, or the surface has holes: only then can the
    // surface hide a part of itself.
    bool MayHideItself() const { return mayHideItself_; }
    // Whether some cell is a hole. A line of sight that has passed below the surface may then come
    // back above it through the hole without meeting a triangle, so any triangle may hide another.
    bool HasHoles() const { return !holes_.empty(); }
    // Whether some cell is cut by the height range: the cut lets a line of sight back above the
    // surface as a hole does.
    bool HasCuts() const { return hasCuts_; }
    // Whether the cell numbered cx * CellRows() + cy has a corner beyond the height range.
    bool IsCut(int cell) const { return hasCuts_ && cuts_[cell]; }
    // The corners of the triangles that do not show their top, in the order of their numbers.
    const std::vector<TTriangleCorners>& NotTop() const { return notTop_; }
    // The side that the surface shows beside the edge between points `from` and `to` (grid
    // indices), whose own triangles are ownA and ownB (NoTriangle for none): below 0 the
    // underside, else the top. Where its triangles show opposite sides, the one in front there.
    int SideBeside(int from, int to, std::int32_t ownA, std::int32_t ownB) const;

    // Fills the front buffer back to front with the triangles of the cells that cellsNear marks (by
    // cell number cx * CellRows() + cy; columnsNear marks by cx every column that holds one), from
    // where the points land on the raster with their scaled depths (by grid index), and keeps the
    // depth plane of each triangle covered. A triangle that covers no area is left out. The part
    // of a cut triangle within the height range is covered as a polygon, its corners (the
    // triangle's corners within the range and the crossing points on its sides) landed by
    // `landCut`, under the triangle's number and with its depth plane.
    using TLandPoint = std::function<TDepthPoint(const TSurfacePoint&)>;
    template <class TIndex>
    void Cover(const TDepthPoint* points, const std::vector<std::uint8_t>& columnsNear,
               const std::vector<std::uint8_t>& cellsNear, TFrontBufferOf<TIndex>& front,
               const TLandPoint& landCut = {});
    // Every triangle that is not a hole's, in the order Cover takes them, as the polygon it covers:
    // its three corners from `points`, or the part of a cut triangle within the height range
    // (landed by `landCut`; 3 to 7 corners, left out when nothing of it is left).
    using TVisitPolygon = std::function<void(std::int32_t triangle, std::span<const TDepthPoint> corners)>;
    void ForEachBackToFront(const TDepthPoint* points, const TLandPoint& landCut, const TVisitPolygon& visit) const;
    // The depth planes by triangle number: valid for the triangles last covered.
    const TDepthPlane* DepthPlanes() const { return depthPlanes_.data(); }

private:
    void MarkHoles(const TSurfaceGrid& grid);
    void MarkCuts(const TSurfaceGrid& grid);
    template <class TNear, class TVisit>
    void InCoverOrder(TNear&& near, TVisit&& visit) const;
    int CutPolygon(std::int32_t triangle, const TLandPoint& landCut, TDepthPoint* landed) const;
    template <class TIndex>
    void CoverCut(std::int32_t triangle, const TLandPoint& landCut, TFrontBufferOf<TIndex>& front);

    const TSurfaceGrid* grid_ = nullptr;
    const TPlanePoint* planes_ = nullptr;
    TVector3 towardViewer_;
    int cellRows_ = 0;
    int cellColumns_ = 0;
    // By triangle number.
    std::vector<std::int8_t> sides_;
    // By cell number, whether the cell is a hole; empty when the grid has no undefined point.
    std::vector<std::uint8_t> holes_;
    // By cell number, whether a corner lies beyond the height range; empty when none does.
    std::vector<std::uint8_t> cuts_;
    bool hasCuts_ = false;
    THeightRange heights_;
    std::vector<TDepthPlane> depthPlanes_;
    std::vector<TTriangleCorners> notTop_;
    // The side that a level plane shows: +1 the top, -1 the underside, 0 edge-on.
    int levelSide_ = 0;
    bool mayHideItself_ = false;
};

extern template void TSurfaceTriangles::Cover(const TDepthPoint*, const std::vector<std::uint8_t>&,
                                              const std::vector<std::uint8_t>&, TFrontBufferOf<std::int16_t>&,
                                              const TLandPoint&);
extern template void TSurfaceTriangles::Cover(const TDepthPoint*, const std::vector<std::uint8_t>&,
                                              const std::vector<std::uint8_t>&, TFrontBufferOf<std::int32_t>&,
                                              const TLandPoint&);

}  // namespace surfplot
