#pragma once
// The surface as a solid: the parts of the wireframe that the surface itself hides are left out,
// its top side (facing +z) drawn red and its underside blue.
//
// The cells between consecutive sampled curves, each cut into two triangles, are filled back to
// front into a buffer of the triangle in front at each pixel's centre; then every edge of the plain wireframe is walked pixel by
// pixel exactly as DrawLine walks it, and a pixel is kept when the triangle in front there holds
// the edge, or nothing covers the pixel, or the edge is not behind that triangle by more than the
// depth that a pixel or two spans. Which side a triangle shows, and so an edge's colour, is decided
// in the drawing plane, so a reversed window only mirrors the picture.

#include <cstdint>
#include <functional>
#include <vector>

#include "view/FrontBuffer.h"
#include "view/SurfaceGrid.h"
#include "view/View3D.h"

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
    // The seen pieces of every edge, in drawing order: exactly what Draw sets.
    void ForEachVisiblePiece(const TSurfaceGrid& grid, const TView3D& view,
                             const std::function<void(const TVisiblePiece&)>& visit);

    // A grid point where it lands: on the drawing plane, on the raster (rounded and not), and its
    // depth along the direction toward the viewer, scaled by a power of two that keeps every
    // depth of the grid below 1 in magnitude.
    struct TLandedPoint {
        TPlanePoint Plane;
        TPixelPoint Pixel;
        long double Column = 0.0L;
        long double Row = 0.0L;
        long double Depth = 0.0L;
        TDepthPoint OnRaster;  // the unrounded pixel and the depth, as doubles
    };

    // One of the two triangles of a cell: its corners (grid point indices), the side it shows (+1
    // the top, -1 the underside, 0 seen edge-on) and, when it covers any area on the raster, its
    // depth plane there.
    struct TCellTriangle {
        int Corner[3] = {0, 0, 0};
        int Side = 0;
        bool HasPlane = false;
        TDepthPlane Plane;
    };

    // The direction toward the viewer, in extended precision.
    struct TViewDirection {
        long double X = 0.0L;
        long double Y = 0.0L;
        long double Z = 0.0L;
    };

private:
    template <class TEdgeSink>
    void WalkEdges(const TSurfaceGrid& grid, const TView3D& view, TEdgeSink& sink);
    template <class TIndex, class TEdgeSink>
    void WalkEdgesOver(const TSurfaceGrid& grid, const TView3D& view, TFrontBufferOf<TIndex>& front, TEdgeSink& sink);
    template <class TIndex, class TEdgeSink>
    void WalkEdge(int from, int to, std::int32_t ownA, std::int32_t ownB, const TRaster& image,
                  const TIndex* front, TEdgeSink& sink);
    void LandPoints(const TSurfaceGrid& grid, const TView3D& view);
    void SetUpTriangles(const TSurfaceGrid& grid);
    template <class TIndex>
    void CoverCells(const TSurfaceGrid& grid, const TRaster& image, TFrontBufferOf<TIndex>& front) const;
    int EdgeSide(int from, int to, std::int32_t ownA, std::int32_t ownB) const;

    std::vector<TLandedPoint> points_;
    std::vector<TCellTriangle> triangles_;
    // Only the one whose indices number every triangle of the grid is used for a drawing; the
    // small one, for nearly every grid, fills and reads half the memory.
    TSmallFrontBuffer smallFront_;
    TFrontBuffer front_;
    TViewDirection view_;
    // The side that a level plane shows: +1 the top, -1 the underside, 0 edge-on.
    int levelSide_ = 0;
};

}  // namespace surfplot
