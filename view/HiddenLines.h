#pragma once
// The surface as a solid: the parts of the wireframe that the surface itself hides are left out,
// its top side (facing +z) drawn red and its underside blue.
//
// Only over the triangles that do not show their top can the surface hide a part of itself, and
// only their edges are blue: outside the region they cover, a little widened, the picture is the
// plain wireframe. A cell with an undefined corner is a hole: it covers nothing, and since a line
// of sight may pass back above the surface through it, a surface with holes is judged everywhere. Inside it, the triangles that reach into the region are covered back to front
// into a front buffer (view/SurfaceTriangles.h); then every edge that reaches into the region is
// walked pixel by pixel exactly as DrawLine walks it and judged against that buffer
// (view/EdgeJudge.h). Which side a triangle shows, and so an edge's colour, is decided in the
// drawing plane, so a reversed window only mirrors the picture. A filled surface (FillBy) covers
// every triangle, paints each pixel in the colour of the triangle in front there, and judges its
// mesh against the same buffer.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/ColumnSpans.h"
#include "view/ColouredWireframe.h"
#include "view/FrontBuffer.h"
#include "view/HeightColours.h"
#include "view/HeightRange.h"
#include "view/MarchingSquares.h"
#include "view/SurfaceStyle.h"
#include "view/SurfaceTriangles.h"
#include "view/Vector3.h"
#include "view/View3D.h"
#include "view/Wireframe.h"

namespace surfplot {

inline constexpr TColor UndersideBlue{0, 0, 255};
// At most this many steps each way between the mesh's curves over a filled surface.
inline constexpr int MeshIntervals = 40;

// A piece of an edge that is seen: the pixels First to Last of the raster line from From to To, in
// the order DrawLine sets them (see WalksFromSecondEnd), all in one colour. From is always the end
// DrawLine starts from, so pixel 0 is From's pixel. The unrounded ends let a vector picture draw
// the same piece.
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

namespace hidden_lines {
struct TExtendedPoint;
struct TRasterExtent;
struct TLandedEnd;
}  // namespace hidden_lines

// Keeps its buffers from one drawing to the next: drawing a grid of the same size onto a raster of
// the same size again takes no memory.
class THiddenLineDrawing {
public:
    THiddenLineDrawing();
    ~THiddenLineDrawing();
    THiddenLineDrawing(THiddenLineDrawing&&) noexcept;
    THiddenLineDrawing& operator=(THiddenLineDrawing&&) noexcept;

    // From now on, every edge is cut to the heights within the range as the wireframe cuts it, and
    // only the part of each cell within it hides anything (TSurfaceTriangles::Cover). The cut
    // edges along a bound are not drawn.
    void CutAt(const THeightRange& heights)
    {
        heights_ = heights;
        wireframe_.CutAt(heights);
        colouredWireframe_.CutAt(heights);
    }
    // From now on, with colours, each edge is drawn in the colours' Top colour of its two ends'
    // heights, or their Underside colour where it is blue otherwise; without (nullptr), red and
    // blue. The colours are read, not copied: they stay while this draws.
    void ColourBy(const THeightColours* colours) { colours_ = colours; }
    // From now on, with colours, the surface is filled: Draw fills the pixels where each triangle is
    // in front in its colour (ColourFill, view/SurfaceFill.h), then draws the mesh over it, judged
    // everywhere, in MeshGrey, or none without `mesh`; without (nullptr), lines only. The mesh is
    // the grid's curves, every one on a grid of up to MeshIntervals steps each way, and on a finer
    // grid every k-th and the last, k the fewest that leaves at most MeshIntervals steps between
    // them: a line on every curve of a fine grid would cover the fill. The colours are read, not
    // copied.
    void FillBy(const THeightColours* colours, bool mesh, bool lit = true)
    {
        fillColours_ = colours;
        mesh_ = mesh;
        lit_ = lit;
    }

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

    // The filled triangles as Draw fills them, back to front, each by number with the polygon it
    // covers on the raster (unrounded, whole values on pixel centres) and its colour; nothing
    // unless filling (FillBy). A fault (a point beyond the 32-bit pixels) ends them where it
    // arises: a grid point's before the first.
    using TVisitFilled = std::function<void(std::int32_t triangle, std::span<const TDepthPoint> corners, TColor)>;
    void ForEachFilledPolygon(const TSurfaceGrid& grid, const TView3D& view, const TVisitFilled& visit);

    // Level curves over the drawing just made of the same grid and view (Draw, RemoveFromPlain or
    // ForEachVisiblePiece): each piece walked pixel by pixel as DrawLine walks it and judged as an
    // edge is, with its own triangle as the one it lies on, against the front buffer of that
    // drawing, so the surface hides them as it hides its own lines. With `baseHeight`, the pieces
    // lie on the plane at that height instead, on no triangle: every triangle of the surface is
    // covered first, since the surface may hide the plane anywhere. A fault (a piece's end beyond
    // the 32-bit pixels) ends the drawing where it arises.
    void DrawContourPieces(const TSurfaceGrid& grid, TView3D& view, const std::vector<TContourPiece>& pieces,
                           std::optional<double> baseHeight, TColor colour);
    // The seen parts of the same pieces, as DrawContourPieces sets them.
    void ForEachVisibleContourPiece(const TSurfaceGrid& grid, const TView3D& view,
                                    const std::vector<TContourPiece>& pieces, std::optional<double> baseHeight,
                                    TColor colour, const std::function<void(const TVisiblePiece&)>& visit);

private:
    void LookAt(const TSurfaceGrid& grid, const TView3D& view);
    void Survey(const TSurfaceGrid& grid, const TView3D& view);
    void LandPoints(const TSurfaceGrid& grid, const TView3D& view);
    void SizePointsFor(const TSurfaceGrid& grid);
    void MapPoint(std::size_t k, const TView3D& view);
    void ScaleDepths(const TSurfaceGrid& grid, const TView3D& view);
    void FinishPoint(std::size_t k, const TSurfacePoint& surface, double column, double row);
    void MeasureCurves(const TSurfaceGrid& grid, const TView3D& view);
    void MarkRedrawnRegion(const TView3D& view);
    void MarkPairsNear(const TPixelBox& box, std::vector<std::uint8_t>& near) const;
    void MarkCellsNear(const TSurfaceGrid& grid);
    bool CellNear(int cx, int cy) const;
    bool PointNearRegion(int ix, int iy) const;
    bool CurveNearRegion(int ix) const;
    const TColumnSpans& EveryPixel(const TRaster& image);
    void DrawRegionAgain(const TSurfaceGrid& grid, TView3D& view);
    void DrawFilled(const TSurfaceGrid& grid, TView3D& view);
    bool Filling() const { return fillColours_ != nullptr; }
    void SpaceMesh(const TSurfaceGrid& grid);
    bool MeshCurve(int index, int last, int stride) const
    {
        return !Filling() || index % stride == 0 || index == last;
    }
    template <class TAction>
    void WithFrontBuffer(TAction&& action);
    template <class TIndex>
    void CoverFront(const TView3D& view, TFrontBufferOf<TIndex>& front);
    template <class TIndex>
    void PaintFill(const TFrontBufferOf<TIndex>& front, TRaster& image) const;
    template <class TEdgeSink>
    void WalkEdges(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach, TEdgeSink& sink);
    template <class TIndex, class TEdgeSink>
    void WalkEdgesOver(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach,
                       TFrontBufferOf<TIndex>& front, TEdgeSink& sink);
    const TColor& EdgeColour(bool underside, std::size_t from, std::size_t to);
    static bool EdgeDrawn(const TSurfaceGrid& grid, std::size_t from, std::size_t to);
    bool EdgeReaches(std::size_t from, std::size_t to, const TRaster& image, const TColumnSpans& reach) const;
    bool Within(const TSurfaceGrid& grid, std::size_t k) const { return heights_.Holds(grid.ZValues[k]); }
    bool CutEnds(const TSurfaceGrid& grid, const TView3D& view, int from, int to, hidden_lines::TLandedEnd& start,
                 hidden_lines::TLandedEnd& end) const;
    void LandCutEnds(const TSurfaceGrid& grid, const TView3D& view) const;
    TDepthPoint LandOnRaster(const TView3D& view, const TSurfacePoint& point) const;
    template <class TIndex, class TEdgeSink>
    void WalkCutEdge(const TSurfaceGrid& grid, const TView3D& view, int from, int to, std::int32_t ownA,
                     std::int32_t ownB, const TColumnSpans& reach, const TFrontBufferOf<TIndex>& front,
                     TEdgeSink& sink);
    template <class TSink>
    void WalkContourPieces(const TSurfaceGrid& grid, const TView3D& view, const std::vector<TContourPiece>& pieces,
                           std::optional<double> baseHeight, TSink& sink);
    template <class TIndex, class TSink>
    void WalkContourPiecesOver(const TView3D& view, const std::vector<TContourPiece>& pieces,
                               std::optional<double> baseHeight, const TFrontBufferOf<TIndex>& front, TSink& sink);
    template <class TIndex>
    void CoverWholeSurface(const TSurfaceGrid& grid, const TView3D& view, TFrontBufferOf<TIndex>& front);
    template <class TIndex, class TEdgeSink>
    void WalkEdge(int from, int to, std::int32_t ownA, std::int32_t ownB, const TFrontBufferOf<TIndex>& front,
                  TEdgeSink& sink);

    // Where the grid's points land, by grid index: on the drawing plane and on the raster (during
    // one drawing, those landed here or those a sweep's wireframe kept); on the raster unrounded,
    // with the scaled depth, as doubles; and unrounded in extended precision, only where every
    // point is landed here (as for the pieces of a vector picture).
    const TPlanePoint* planes_ = nullptr;
    const TPixelPoint* pixels_ = nullptr;
    std::vector<TPlanePoint> landedPlanes_;
    std::vector<TPixelPoint> landedPixels_;
    std::vector<TDepthPoint> onRaster_;
    std::vector<hidden_lines::TExtendedPoint> extended_;
    TVector3 towardViewer_;
    THeightRange heights_;
    // The power of two that scales every depth of the grid to about 1 in magnitude at most.
    long double depthScale_ = 1.0L;
    // The extent of each sampled curve along y, and of each curve along x of a complete grid.
    std::vector<hidden_lines::TRasterExtent> curvesAlongY_;
    std::vector<hidden_lines::TRasterExtent> curvesAlongX_;
    // For each pair of consecutive curves along y, whether their extent reaches the region to
    // draw again; and the same for what the edges are drawn in.
    std::vector<std::uint8_t> pairsNearRegion_;
    std::vector<std::uint8_t> pairsNearReach_;
    // For each cell, by number (cx * cellRows + cy), whether it may cover a pixel of the region.
    std::vector<std::uint8_t> cellsNear_;
    TSurfaceTriangles triangles_;
    // The one whose indices number every triangle of the grid is used for a drawing.
    TSmallFrontBuffer smallFront_;
    TFrontBuffer front_;
    // Outside it the plain picture is the picture with hidden lines removed; only triangles that
    // reach into it are covered.
    TColumnSpans redrawn_;
    // Every column of cells and every cell, for covering the whole surface.
    std::vector<std::uint8_t> everyColumn_;
    std::vector<std::uint8_t> everyCell_;
    // The whole raster, for drawing every edge judged.
    TColumnSpans wholeRaster_;
    TWireframe wireframe_;
    const THeightColours* colours_ = nullptr;
    // Filling: the colours, whether the mesh is drawn, and each triangle's fill by number.
    const THeightColours* fillColours_ = nullptr;
    bool lit_ = true;  // the fill lit, or the map's colours as they are
    bool mesh_ = true;
    // Filling, the mesh's curves along y are every meshStrideX_-th x value's, those along x every
    // meshStrideY_-th y value's.
    int meshStrideX_ = 1;
    int meshStrideY_ = 1;
    std::vector<TColor> fill_;
    TColouredWireframe colouredWireframe_;
    // The heights of the grid being drawn, and the colour of the edge being walked.
    const double* zValues_ = nullptr;
    TColor edgeColour_;
};

}  // namespace surfplot
