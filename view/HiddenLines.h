#pragma once
// The surface as a solid: the parts of the wireframe that the surface itself hides are left out,
// its top side (facing +z) drawn red and its underside blue.
//
// Only over the triangles that do not show their top can the surface hide a part of itself, and
// only their edges are blue: outside the region they cover, a little widened, the picture is the
// plain wireframe. Inside it, the triangles that reach into the region are filled back to front
// into a buffer of the triangle in front at each pixel's centre; then every edge that reaches
// into the region is walked pixel by pixel exactly as DrawLine walks it, and a pixel is kept when
// the triangle in front there holds the edge, or nothing covers the pixel, or the edge is not
// behind that triangle by more than the depth that a pixel or two spans. Which side a triangle
// shows, and so an edge's colour, is decided in the drawing plane, so a reversed window only
// mirrors the picture.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "view/ColumnSpans.h"
#include "view/FrontBuffer.h"
#include "surface/SurfaceGrid.h"
#include "view/View3D.h"
#include "view/Wireframe.h"

namespace surfplot {

inline constexpr TColor UndersideBlue{0, 0, 255};

// A piece of an edge that is seen: the pixels First to Last of the raster line from From to To, in
// the order DrawLine sets them (from the left end; a vertical line in its own order), all in one
// colour. From is always the end DrawLine starts from, so pixel 0 is From's pixel. The unrounded
// ends let a vector picture draw the same piece.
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

// Keeps its buffers from one drawing to the next: drawing a grid of the same size onto a raster of
// the same size again takes no memory.
class THiddenLineDrawing {
public:
    // Draws the curves that the grid's sampling reached with hidden parts left out, onto the
    // view's raster as the caller cleared, mapped and projected it. Every pixel it sets is one the
    // plain wireframe sets. The grid's points are projected and mapped in the plain drawing's
    // order before anything is drawn, so a fault leaves the raster untouched.
    void Draw(const TSurfaceGrid& grid, TView3D& view);
    // The same picture made from the plain wireframe of the grid that the raster holds, which
    // `drawn` has just drawn with the view's projection and mapping (as a sweep leaves it): only
    // the region where the two pictures may differ is drawn again, and the points are taken where
    // `drawn` left them. A fault leaves the raster untouched.
    void RemoveFromPlain(const TSurfaceGrid& grid, TView3D& view, const TWireframe& drawn);
    // The seen pieces of every edge, in drawing order: exactly what Draw sets.
    void ForEachVisiblePiece(const TSurfaceGrid& grid, const TView3D& view,
                             const std::function<void(const TVisiblePiece&)>& visit);

    // Where a grid point lands on the raster, unrounded, in extended precision.
    struct TExtendedPoint {
        long double Column = 0.0L;
        long double Row = 0.0L;
    };

    // A triangle's corners, as grid point indices.
    using TTriangleCorners = std::array<int, 3>;

    // The rectangle that some points span on the raster, unrounded.
    struct TRasterExtent {
        double Left = std::numeric_limits<double>::infinity();
        double Right = -std::numeric_limits<double>::infinity();
        double Top = std::numeric_limits<double>::infinity();
        double Bottom = -std::numeric_limits<double>::infinity();

        void Add(const TDepthPoint& point)
        {
            Left = std::min(Left, point.Column);
            Right = std::max(Right, point.Column);
            Top = std::min(Top, point.Row);
            Bottom = std::max(Bottom, point.Row);
        }
        static TRasterExtent Joining(const TRasterExtent& a, const TRasterExtent& b)
        {
            return {std::min(a.Left, b.Left), std::max(a.Right, b.Right), std::min(a.Top, b.Top),
                    std::max(a.Bottom, b.Bottom)};
        }
        // Whether a line between the points or a triangle of them may set or cover a pixel of the
        // box: the pixels of a line stray up to a pixel from it, so the rectangle is taken a pixel
        // wider all round.
        bool Reaches(const TPixelBox& box) const
        {
            return !box.Empty() && Right >= box.Left - 1.0 && Left <= box.Right + 1.0 && Bottom >= box.Top - 1.0 &&
                   Top <= box.Bottom + 1.0;
        }
    };

    // The rectangle that some points span on the drawing plane.
    struct TPlaneExtent {
        double MinU = std::numeric_limits<double>::infinity();
        double MaxU = -std::numeric_limits<double>::infinity();
        double MinV = std::numeric_limits<double>::infinity();
        double MaxV = -std::numeric_limits<double>::infinity();

        void Add(TPlanePoint point)
        {
            MinU = std::min(MinU, point.U);
            MaxU = std::max(MaxU, point.U);
            MinV = std::min(MinV, point.V);
            MaxV = std::max(MaxV, point.V);
        }
        // Where the rectangle lands on the raster, unrounded: the mapping keeps or reverses the
        // order of each coordinate, so the mapped corners bound the mapped points exactly.
        TRasterExtent OnRaster(const TView3D& view) const;
    };

    // The direction toward the viewer, in extended precision.
    struct TViewDirection {
        long double X = 0.0L;
        long double Y = 0.0L;
        long double Z = 0.0L;
    };

private:
    void LookAt(const TSurfaceGrid& grid, const TView3D& view);
    void Survey(const TSurfaceGrid& grid, const TView3D& view);
    void DrawRegionAgain(const TSurfaceGrid& grid, TView3D& view);
    void MarkRedrawnRegion(const TView3D& view);
    const TColumnSpans& EveryPixel(const TRaster& image);
    bool CurveNearRegion(int ix) const;
    void MarkPairsNear(const TPixelBox& box, std::vector<std::uint8_t>& near) const;
    void SizePointsFor(const TSurfaceGrid& grid);
    void MapPoint(std::size_t k, const TView3D& view);
    void ScaleDepths(const TSurfaceGrid& grid, const TView3D& view);
    void FinishPoint(std::size_t k, const TSurfacePoint& surface, double column, double row);
    template <class TEdgeSink>
    void WalkEdges(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach, TEdgeSink& sink);
    template <class TIndex, class TEdgeSink>
    void WalkEdgesOver(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach,
                       TFrontBufferOf<TIndex>& front, TEdgeSink& sink);
    bool EdgeReaches(std::size_t from, std::size_t to, const TRaster& image, const TColumnSpans& reach) const;
    template <class TIndex, class TEdgeSink>
    void WalkEdge(const TSurfaceGrid& grid, int from, int to, std::int32_t ownA, std::int32_t ownB,
                  const TRaster& image, const TIndex* front, TEdgeSink& sink);
    void LandPoints(const TSurfaceGrid& grid, const TView3D& view);
    void SetUpTriangles(const TSurfaceGrid& grid);
    // Triangle `half` of cell (cx, cy): half 0 has the corners (cx, cy), (cx + 1, cy), (cx + 1,
    // cy + 1); half 1 has (cx, cy), (cx + 1, cy + 1), (cx, cy + 1). Triangles are numbered
    // 2 * (cx * cellRows + cy) + half.
    TTriangleCorners CornersOf(int cx, int cy, int half) const
    {
        const int p00 = cx * countY_ + cy;
        const int p10 = p00 + countY_;
        return half == 0 ? TTriangleCorners{p00, p10, p10 + 1} : TTriangleCorners{p00, p10 + 1, p00 + 1};
    }
    TTriangleCorners CornersOf(std::int32_t triangle) const;
    bool CellReachesRegion(int cx, int cy) const;
    void MarkCellsNear();
    bool IsCell(int cx, int cy) const { return cx >= 0 && cx < cellColumns_ && cy >= 0 && cy < cellRows_; }
    bool CellNear(int cx, int cy) const { return IsCell(cx, cy) && cellsNear_[cx * cellRows_ + cy]; }
    // Triangle `half` of cell (cx, cy) by its number (see CornersOf), or none beyond the cells.
    std::int32_t TriangleOf(int cx, int cy, int half) const
    {
        return IsCell(cx, cy) ? 2 * (cx * cellRows_ + cy) + half : TFrontBuffer::NoTriangle;
    }
    bool PointNearRegion(int ix, int iy) const;
    void MeasureCurves(const TSurfaceGrid& grid, const TView3D& view);
    template <class TIndex>
    void CoverCells(const TSurfaceGrid& grid, TFrontBufferOf<TIndex>& front);
    int EdgeSide(const TSurfaceGrid& grid, int from, int to, std::int32_t ownA, std::int32_t ownB) const;
    long double DepthOf(const TSurfacePoint& point) const;

    // Where the grid's points land, by their index in the grid (x index times the count of y
    // values plus y index): on the drawing plane and on the raster (during one drawing, those
    // landed here or those a sweep's wireframe kept); on the raster unrounded, with the scaled
    // depth, as doubles; and unrounded in extended precision, only where every point is landed
    // here (as for the pieces of a vector picture). Kept apart, so that a pass over the points
    // reads only what it needs.
    const TPlanePoint* planes_ = nullptr;
    const TPixelPoint* pixels_ = nullptr;
    std::vector<TPlanePoint> landedPlanes_;
    std::vector<TPixelPoint> landedPixels_;
    std::vector<TDepthPoint> onRaster_;
    std::vector<TExtendedPoint> extended_;
    // The power of two that scales every depth of the grid to about 1 in magnitude at most.
    long double depthScale_ = 1.0L;
    // The extent of each sampled curve along y, and of each curve along x of a complete grid.
    std::vector<TRasterExtent> curvesAlongY_;
    std::vector<TRasterExtent> curvesAlongX_;
    // For each pair of consecutive curves along y, whether their extent reaches the region to
    // draw again; and the same for what the edges are drawn in.
    std::vector<std::uint8_t> pairsNearRegion_;
    std::vector<std::uint8_t> pairsNearReach_;
    // For each cell, by number (cx * cellRows + cy), whether it may cover a pixel of the region.
    std::vector<std::uint8_t> cellsNear_;
    // The side each triangle shows (+1 the top, -1 the underside, 0 seen edge-on), by triangle
    // number (see CornersOf), and the grid's shape that numbers them.
    std::vector<std::int8_t> sides_;
    int countY_ = 0;
    int cellRows_ = 0;
    int cellColumns_ = 0;
    // The extent of each triangle that does not show its top.
    std::vector<TPlaneExtent> notTop_;
    // The depth planes of the triangles covered into the front buffer, by triangle index.
    std::vector<TDepthPlane> depthPlanes_;
    // Only the one whose indices number every triangle of the grid is used for a drawing; the
    // small one, for nearly every grid, fills and reads half the memory.
    TSmallFrontBuffer smallFront_;
    TFrontBuffer front_;
    TViewDirection view_;
    // The side that a level plane shows: +1 the top, -1 the underside, 0 edge-on.
    int levelSide_ = 0;
    // Whether the triangles show different sides: only then can the surface hide a part of
    // itself.
    bool surfaceMayHideItself_ = false;
    // Outside it the plain picture is the picture with hidden lines removed; only triangles that
    // reach into it are covered.
    TColumnSpans redrawn_;
    // The whole raster, for drawing every edge judged.
    TColumnSpans wholeRaster_;
    TWireframe wireframe_;
};

}  // namespace surfplot
