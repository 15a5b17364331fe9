#include "view/HiddenLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "numeric/NearestInteger.h"
#include "view/EdgeJudge.h"
#include "view/PixelWalk.h"
#include "view/SeenRuns.h"
#include "view/SurfaceFill.h"

namespace surfplot {

namespace hidden_lines {

// Where a grid point lands on the raster, unrounded, in extended precision.
struct TExtendedPoint {
    long double Column = 0.0L;
    long double Row = 0.0L;
};

// The rectangle that some points span on the raster, unrounded.
struct TRasterExtent {
    double Left = std::numeric_limits<double>::infinity();
    double Right = -std::numeric_limits<double>::infinity();
    double Top = std::numeric_limits<double>::infinity();
    double Bottom = -std::numeric_limits<double>::infinity();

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

// An end of an edge cut to the height range: a grid point's or a crossing point's place.
struct TLandedEnd {
    TPixelPoint Pixel;
    TExtendedPoint Extended;
    TDepthPoint OnRaster;
};

}  // namespace hidden_lines

namespace {

using TExtendedPoint = hidden_lines::TExtendedPoint;
using TRasterExtent = hidden_lines::TRasterExtent;
using TLandedEnd = hidden_lines::TLandedEnd;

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
    TRasterExtent OnRaster(const TView3D& view) const
    {
        if (!(MinU <= MaxU)) return {};
        const auto column = [&](double u) { return static_cast<double>(view.UnroundedColumn(u)); };
        const auto row = [&](double v) { return static_cast<double>(view.UnroundedRow(v)); };
        return {std::min(column(MinU), column(MaxU)), std::max(column(MinU), column(MaxU)),
                std::min(row(MinV), row(MaxV)), std::max(row(MinV), row(MaxV))};
    }
};

TPixelBox WholeRaster(const TRaster& image) { return {0, 0, image.Width() - 1, image.Height() - 1}; }

void FillRegion(TRaster& image, const TColumnSpans& region, TColor colour)
{
    const std::ptrdiff_t bytesPerRow = image.BytesPerRow();
    region.ForEachRun([&](std::int32_t column, std::int32_t top, std::int32_t bottom) {
        std::uint8_t* pixel = image.Row(top) + 3 * static_cast<std::ptrdiff_t>(column);
        for (int row = top; row <= bottom; ++row, pixel += bytesPerRow) {
            WritePixel(pixel, colour);
        }
    });
}

// An end of an edge, for an edge sink: its pixel, and where it lands in extended precision.
struct TEdgeEnd {
    TPixelPoint Pixel;
    const TExtendedPoint& Extended;
};

// Sets the seen pixels in the edge's colour.
class TRasterEdgeSink {
public:
    using TRow = TSeenPixels::TRow;

    explicit TRasterEdgeSink(TRaster& image) : pixels_(image, SurfaceRed) {}

    void BeginEdge(const TEdgeEnd&, const TEdgeEnd&, const TColor& colour) { pixels_.SetColour(colour); }
    TRow RowAt(std::int64_t row) const { return pixels_.RowAt(row); }
    void Pixel(TRow row, std::int64_t column, bool seen) const { pixels_.Pixel(row, column, seen); }
    void EndEdge() {}

private:
    TSeenPixels pixels_;
};

// Gathers the seen pixels of an edge into runs and hands on each run as a piece.
class TPieceEdgeSink {
public:
    // Pieces count pixels: they need nothing of a row.
    struct TRow {};

    explicit TPieceEdgeSink(const std::function<void(const TVisiblePiece&)>& visit) : runs_(visit) {}

    void BeginEdge(const TEdgeEnd& start, const TEdgeEnd& end, const TColor& colour)
    {
        runs_.Begin({.From = start.Pixel,
                     .To = end.Pixel,
                     .FromColumn = start.Extended.Column,
                     .FromRow = start.Extended.Row,
                     .ToColumn = end.Extended.Column,
                     .ToRow = end.Extended.Row,
                     .First = 0,
                     .Last = 0,
                     .Colour = colour});
    }
    TRow RowAt(std::int64_t) const { return {}; }
    void Pixel(TRow, std::int64_t, bool seen) { runs_.Pixel(seen); }
    void EndEdge() { runs_.End(); }

private:
    TSeenRuns runs_;
};

}  // namespace

THiddenLineDrawing::THiddenLineDrawing() = default;
THiddenLineDrawing::~THiddenLineDrawing() = default;
THiddenLineDrawing::THiddenLineDrawing(THiddenLineDrawing&&) noexcept = default;
THiddenLineDrawing& THiddenLineDrawing::operator=(THiddenLineDrawing&&) noexcept = default;

void THiddenLineDrawing::Draw(const TSurfaceGrid& grid, TView3D& view)
{
    LookAt(grid, view);
    if (Filling()) {
        DrawFilled(grid, view);
        return;
    }
    // Drawing the plain wireframe and then the region again is the cheaper way while the region
    // is smaller than half the raster: the plain drawing judges nothing.
    if (2 * redrawn_.Area() < WholeRaster(view.Image).Area()) {
        if (colours_ != nullptr) colouredWireframe_.DrawCurves(grid, view, *colours_);
        else wireframe_.DrawCurves(grid, view, SurfaceRed);
        DrawRegionAgain(grid, view);
        return;
    }
    TRasterEdgeSink sink(view.Image);
    WalkEdges(grid, view, EveryPixel(view.Image), sink);
}

// The sweep has projected and mapped every point without a fault: its points are taken as they
// are, and only those that the region needs are placed unrounded: the corners of the cells near
// it.
void THiddenLineDrawing::RemoveFromPlain(const TSurfaceGrid& grid, TView3D& view, const TWireframe& drawn)
{
    if (!drawn.Holds(grid, view) || heights_.Cuts()) {
        // A grid of a single y value has no cells, and nothing to save; points that the wireframe
        // did not keep for this view are landed afresh, and so are those of a cut picture, which
        // is judged everywhere.
        LookAt(grid, view);
        DrawRegionAgain(grid, view);
        return;
    }
    SizePointsFor(grid);
    planes_ = drawn.Planes().data();
    pixels_ = drawn.Pixels().data();
    Survey(grid, view);
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        if (!CurveNearRegion(ix)) continue;
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = grid.IndexOf(ix, iy);
            if (!PointNearRegion(ix, iy) || !grid.Defined(k)) continue;
            FinishPoint(k, grid.PointAt(ix, iy), static_cast<double>(view.UnroundedColumn(planes_[k].U)),
                        static_cast<double>(view.UnroundedRow(planes_[k].V)));
        }
    }
    DrawRegionAgain(grid, view);
}

void THiddenLineDrawing::ForEachVisiblePiece(const TSurfaceGrid& grid, const TView3D& view,
                                             const std::function<void(const TVisiblePiece&)>& visit)
{
    LookAt(grid, view);
    SpaceMesh(grid);
    TPieceEdgeSink sink(visit);
    WalkEdges(grid, view, EveryPixel(view.Image), sink);
}

// Every triangle covered (the region is the whole raster when filling), each pixel in front
// painted, and the mesh judged against the same buffer.
void THiddenLineDrawing::DrawFilled(const TSurfaceGrid& grid, TView3D& view)
{
    ColourFill(grid, triangles_, *fillColours_, towardViewer_, fill_, lit_);
    zValues_ = grid.ZValues.data();
    const TColumnSpans& reach = EveryPixel(view.Image);
    SpaceMesh(grid);
    TRasterEdgeSink sink(view.Image);
    WithFrontBuffer([&](auto& front) {
        CoverFront(view, front);
        PaintFill(front, view.Image);
        if (mesh_) WalkEdgesOver(grid, view, reach, front, sink);
    });
}

void THiddenLineDrawing::SpaceMesh(const TSurfaceGrid& grid)
{
    const auto stride = [](int steps) { return std::max(1, (steps + MeshIntervals - 1) / MeshIntervals); };
    meshStrideX_ = stride(grid.CountX() - 1);
    meshStrideY_ = stride(grid.CountY() - 1);
}

template <class TIndex>
void THiddenLineDrawing::PaintFill(const TFrontBufferOf<TIndex>& front, TRaster& image) const
{
    const TColor* fill = fill_.data();
    for (int row = 0; row < image.Height(); ++row) {
        const TIndex* triangles = front.Row(row);
        std::uint8_t* pixel = image.Row(row);
        for (int column = 0; column < image.Width(); ++column, pixel += 3) {
            const std::int32_t triangle = triangles[column];
            if (triangle == TFrontBuffer::NoTriangle) continue;
            const TColor colour = fill[triangle];
            WritePixel(pixel, colour);
        }
    }
}

void THiddenLineDrawing::ForEachFilledPolygon(const TSurfaceGrid& grid, const TView3D& view, const TVisitFilled& visit)
{
    if (!Filling()) return;
    LookAt(grid, view);
    ColourFill(grid, triangles_, *fillColours_, towardViewer_, fill_, lit_);
    triangles_.ForEachBackToFront(
        onRaster_.data(), [&](const TSurfacePoint& point) { return LandOnRaster(view, point); },
        [&](std::int32_t triangle, std::span<const TDepthPoint> corners) { visit(triangle, corners, fill_[triangle]); });
}

const TColumnSpans& THiddenLineDrawing::EveryPixel(const TRaster& image)
{
    wholeRaster_.Clear(image.Width());
    wholeRaster_.Add(WholeRaster(image));
    return wholeRaster_;
}

// Everything that deciding what is seen needs before any pixel is set, but the front buffer: the
// points landed, the triangles with their sides, and the region to draw again.
void THiddenLineDrawing::LookAt(const TSurfaceGrid& grid, const TView3D& view)
{
    LandPoints(grid, view);
    Survey(grid, view);
    if (heights_.Cuts()) LandCutEnds(grid, view);
    const bool everyPoint = grid.UndefinedPoints == 0 && !heights_.Cuts();
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = grid.IndexOf(ix, iy);
            if (!everyPoint && !(grid.Defined(k) && Within(grid, k))) continue;
            FinishPoint(k, grid.PointAt(ix, iy), static_cast<double>(extended_[k].Column),
                        static_cast<double>(extended_[k].Row));
        }
    }
}

// What the points' places on the drawing plane decide: their depths, the curves' extents, the
// triangles' sides and the region to draw again.
void THiddenLineDrawing::Survey(const TSurfaceGrid& grid, const TView3D& view)
{
    ScaleDepths(grid, view);
    MeasureCurves(grid, view);
    triangles_.SetUp(grid, planes_, towardViewer_, heights_);
    MarkRedrawnRegion(view);
    MarkPairsNear(redrawn_.Bounds(), pairsNearRegion_);
    MarkCellsNear(grid);
}

// Which cells may cover a pixel of the region. The pixel centres a cell covers lie between its
// corners, and each corner lies within half a pixel of its pixel: they lie in the box of the
// corners' pixels. A cell that covers none of the region may still be covered: nothing in the
// region changes, and outside it nothing is drawn but red onto red. A hole, which has undefined
// corners, and a cut cell, whose corners beyond the height range are not mapped, are taken as
// near: the edges beside them are drawn again.
void THiddenLineDrawing::MarkCellsNear(const TSurfaceGrid& grid)
{
    const int cellColumns = triangles_.CellColumns();
    const int cellRows = triangles_.CellRows();
    cellsNear_.assign(static_cast<std::size_t>(cellColumns) * cellRows, 0);
    for (int cx = 0; cx < cellColumns; ++cx) {
        if (!pairsNearRegion_[cx]) continue;
        for (int cy = 0; cy < cellRows; ++cy) {
            if (triangles_.IsHole(cx * cellRows + cy) || triangles_.IsCut(cx * cellRows + cy)) {
                cellsNear_[cx * cellRows + cy] = 1;
                continue;
            }
            const TCellCorners cell = grid.CornersOfCell(cx, cy);
            cellsNear_[cx * cellRows + cy] = redrawn_.Meets(TPixelBox::Spanning(pixels_[cell.P00], pixels_[cell.P11])
                                                                .Joining(TPixelBox::Spanning(pixels_[cell.P01], pixels_[cell.P10])));
        }
    }
}

// Whether (cx, cy) is a cell and may cover a pixel of the region.
bool THiddenLineDrawing::CellNear(int cx, int cy) const
{
    const int cellRows = triangles_.CellRows();
    return cx >= 0 && cx < triangles_.CellColumns() && cy >= 0 && cy < cellRows && cellsNear_[cx * cellRows + cy];
}

// Whether drawing the region again reads where the point lands unrounded: it is a corner of a
// cell near the region, or there are no cells and every edge may be drawn again.
bool THiddenLineDrawing::PointNearRegion(int ix, int iy) const
{
    return cellsNear_.empty() || CellNear(ix - 1, iy - 1) || CellNear(ix - 1, iy) || CellNear(ix, iy - 1) ||
           CellNear(ix, iy);
}

// Whether the points of the curve along y at XValues[ix] are read when the region is drawn again:
// its edges reach into the region, or those of the cells beside it, or of the edges along x to it.
bool THiddenLineDrawing::CurveNearRegion(int ix) const
{
    const auto pairReaches = [&](int left) {
        return left >= 0 && left < static_cast<int>(pairsNearRegion_.size()) && pairsNearRegion_[left];
    };
    return curvesAlongY_[ix].Reaches(redrawn_.Bounds()) || pairReaches(ix - 1) || pairReaches(ix);
}

// For each pair of consecutive curves along y, whether the cells between them and the edges along
// x that join them may reach into the box: they lie within the extent of the two curves.
void THiddenLineDrawing::MarkPairsNear(const TPixelBox& box, std::vector<std::uint8_t>& near) const
{
    near.resize(curvesAlongY_.empty() ? 0 : curvesAlongY_.size() - 1);
    for (std::size_t left = 0; left < near.size(); ++left) {
        near[left] = TRasterExtent::Joining(curvesAlongY_[left], curvesAlongY_[left + 1]).Reaches(box);
    }
}

// The plain picture is the picture with hidden lines removed outside the region: the region
// cleared and every edge that reaches into it drawn again make it so inside. The seen pixels that
// such an edge has outside the region are red ones the plain picture has already.
void THiddenLineDrawing::DrawRegionAgain(const TSurfaceGrid& grid, TView3D& view)
{
    if (redrawn_.Empty()) return;
    FillRegion(view.Image, redrawn_, White);
    TRasterEdgeSink sink(view.Image);
    WalkEdges(grid, view, redrawn_, sink);
}

// Only where a line of sight meets the surface twice can the surface hide a part of itself. Along
// such a line the height of the surface above the line falls toward the viewer where the line
// meets a triangle that shows its top, so between two meetings there is one where it rises or
// stays: a triangle that does not show its top. Hiding therefore happens only over those
// triangles, and only their edges can be blue; the region holds the box around each of them, two
// pixels wider all round than its corners, since the pixels of an edge stray up to a pixel from
// it. An edge that lies outside the region has top triangles on both sides: it is red and wholly
// seen.
void THiddenLineDrawing::MarkRedrawnRegion(const TView3D& view)
{
    constexpr double Margin = 2.0;
    const TRaster& image = view.Image;
    redrawn_.Clear(image.Width());
    // With no cells nothing can hide anything, and every edge is red: the plain picture stands.
    if (triangles_.Count() == 0) return;
    // Through a hole a line of sight comes back above the surface without meeting a triangle that
    // does not show its top, and so through the cut along a bound: any triangle may hide any other,
    // anywhere.
    if (triangles_.HasHoles() || triangles_.HasCuts() || Filling()) {
        redrawn_.Add(WholeRaster(image));
        return;
    }
    // Clamped just beyond the raster before converting, so that far-off corners convert in range.
    const auto clamped = [](double value, int limit) { return static_cast<std::int32_t>(std::clamp(value, -1.0, limit + 1.0)); };
    for (const TTriangleCorners& triangle : triangles_.NotTop()) {
        TPlaneExtent extent;
        for (const int corner : triangle) extent.Add(planes_[corner]);
        const TRasterExtent reach = extent.OnRaster(view);
        const TPixelBox reached{clamped(std::floor(reach.Left) - Margin, image.Width()),
                                clamped(std::floor(reach.Top) - Margin, image.Height()),
                                clamped(std::ceil(reach.Right) + Margin, image.Width()),
                                clamped(std::ceil(reach.Bottom) + Margin, image.Height())};
        redrawn_.Add(reached.Within(WholeRaster(image)));
    }
}

// The edges that reach into `reach`, judged against the triangles that cover the region to draw
// again (outside it, nothing is in front).
template <class TEdgeSink>
void THiddenLineDrawing::WalkEdges(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach, TEdgeSink& sink)
{
    zValues_ = grid.ZValues.data();
    // A filled surface without its mesh has no edge to walk, but its cover is what the level
    // curves drawn next are judged against.
    WithFrontBuffer([&](auto& front) {
        CoverFront(view, front);
        if (!Filling() || mesh_) WalkEdgesOver(grid, view, reach, front, sink);
    });
}

// The action with the front buffer whose indices number every triangle.
template <class TAction>
void THiddenLineDrawing::WithFrontBuffer(TAction&& action)
{
    if (triangles_.Count() <= TSmallFrontBuffer::Capacity) action(smallFront_);
    else action(front_);
}

// The triangles that reach into the region to draw again, covered back to front. A surface that
// shows one side everywhere hides nothing of itself (see MarkRedrawnRegion): unless filled, nothing
// is in front anywhere then, and every pixel is seen.
template <class TIndex>
void THiddenLineDrawing::CoverFront(const TView3D& view, TFrontBufferOf<TIndex>& front)
{
    front.Resize(view.Image.Width(), view.Image.Height());
    front.LimitTo(redrawn_.Bounds());
    if (triangles_.MayHideItself() || Filling()) {
        triangles_.Cover(onRaster_.data(), pairsNearRegion_, cellsNear_, front,
                         [&](const TSurfacePoint& point) { return LandOnRaster(view, point); });
    }
}

// The edges in the plain drawing's order, judged against the front buffer as CoverFront left it:
// the curves along y at the sampled x values, then, when every curve is sampled, the curves along
// x. Each edge's own triangles are those of the cells on either side of it that lie between sampled
// curves.
template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkEdgesOver(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach,
                                       TFrontBufferOf<TIndex>& front, TEdgeSink& sink)
{
    MarkPairsNear(reach.Bounds(), pairsNearReach_);
    // Drawing the region again, an edge can reach it only if a cell beside it does: the edge's
    // pixels lie in the box of the cell's corners' pixels.
    const bool byCells = &reach == &redrawn_ && !cellsNear_.empty();
    for (int ix = 0; ix < static_cast<int>(curvesAlongY_.size()); ++ix) {
        if (!curvesAlongY_[ix].Reaches(reach.Bounds()) || !MeshCurve(ix, grid.CountX() - 1, meshStrideX_)) continue;
        for (int iy = 1; iy < grid.CountY(); ++iy) {
            if (byCells && !CellNear(ix - 1, iy - 1) && !CellNear(ix, iy - 1)) continue;
            const int from = static_cast<int>(grid.IndexOf(ix, iy - 1));
            const int to = static_cast<int>(grid.IndexOf(ix, iy));
            if (!EdgeDrawn(grid, from, to)) continue;
            const std::int32_t ownA = triangles_.TriangleOf(ix - 1, iy - 1, 0);
            const std::int32_t ownB = triangles_.TriangleOf(ix, iy - 1, 1);
            if (heights_.Cuts() && !(Within(grid, from) && Within(grid, to))) {
                WalkCutEdge(grid, view, from, to, ownA, ownB, reach, front, sink);
            } else if (EdgeReaches(from, to, view.Image, reach)) {
                WalkEdge(from, to, ownA, ownB, front, sink);
            }
        }
    }
    if (!grid.Complete()) return;
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        if (!curvesAlongX_[iy].Reaches(reach.Bounds()) || !MeshCurve(iy, grid.CountY() - 1, meshStrideY_)) continue;
        for (int ix = 1; ix < grid.CountX(); ++ix) {
            // The edge lies within the extent of the two curves along y it joins.
            if (!pairsNearReach_[ix - 1]) continue;
            if (byCells && !CellNear(ix - 1, iy - 1) && !CellNear(ix - 1, iy)) continue;
            const int from = static_cast<int>(grid.IndexOf(ix - 1, iy));
            const int to = static_cast<int>(grid.IndexOf(ix, iy));
            if (!EdgeDrawn(grid, from, to)) continue;
            const std::int32_t ownA = triangles_.TriangleOf(ix - 1, iy - 1, 1);
            const std::int32_t ownB = triangles_.TriangleOf(ix - 1, iy, 0);
            if (heights_.Cuts() && !(Within(grid, from) && Within(grid, to))) {
                WalkCutEdge(grid, view, from, to, ownA, ownB, reach, front, sink);
            } else if (EdgeReaches(from, to, view.Image, reach)) {
                WalkEdge(from, to, ownA, ownB, front, sink);
            }
        }
    }
}

// Whether the plain drawing has the edge between the points: both ends are defined.
bool THiddenLineDrawing::EdgeDrawn(const TSurfaceGrid& grid, std::size_t from, std::size_t to)
{
    return grid.UndefinedPoints == 0 || (grid.Defined(from) && grid.Defined(to));
}

// Whether the edge is drawn and may set a pixel of `reach`. An edge with an end off the raster is
// left out whole, as DrawLine leaves it out; DrawLine's pixels lie within the rectangle of its ends.
bool THiddenLineDrawing::EdgeReaches(std::size_t from, std::size_t to, const TRaster& image,
                                     const TColumnSpans& reach) const
{
    const TPixelPoint start = pixels_[from];
    const TPixelPoint end = pixels_[to];
    return BothEndsOnRaster(image, start, end) && reach.Meets(TPixelBox::Spanning(start, end));
}

template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkEdge(int from, int to, std::int32_t ownA, std::int32_t ownB,
                                  const TFrontBufferOf<TIndex>& front, TEdgeSink& sink)
{
    int start = from;
    int end = to;
    if (WalksFromSecondEnd(pixels_[start], pixels_[end])) std::swap(start, end);
    const TEdgeJudge judge(onRaster_[start], onRaster_[end], ownA, ownB, triangles_.DepthPlanes());
    const TColor& colour = EdgeColour(triangles_.SideBeside(from, to, ownA, ownB) < 0, from, to);
    sink.BeginEdge({pixels_[start], extended_[start]}, {pixels_[end], extended_[end]}, colour);
    WalkJudged(pixels_[start], pixels_[end], judge, front, sink);
    sink.EndEdge();
}

// The colour of the edge between grid points `from` and `to` on the side it shows. Returned by
// reference, from the constants or the member: a colour returned by value would come back packed
// in a register, which the compiler unpacks through memory in a way that stalls the edge.
const TColor& THiddenLineDrawing::EdgeColour(bool underside, std::size_t from, std::size_t to)
{
    if (Filling()) return MeshGrey;
    if (colours_ == nullptr) return underside ? UndersideBlue : SurfaceRed;
    edgeColour_ = underside ? colours_->Underside(zValues_[from], zValues_[to])
                            : colours_->Top(zValues_[from], zValues_[to]);
    return edgeColour_;
}

// Where a point lands on the raster unrounded, with its scaled depth, as a grid point within the
// height range does (FinishPoint).
TDepthPoint THiddenLineDrawing::LandOnRaster(const TView3D& view, const TSurfacePoint& point) const
{
    const TPlanePoint plane = view.ProjectParallel(point);
    return {static_cast<double>(view.UnroundedColumn(plane.U)), static_cast<double>(view.UnroundedRow(plane.V)),
            static_cast<double>(DepthAlong(towardViewer_, point) * depthScale_)};
}

// The ends of the edge from `from` to `to` cut to the height range, each where it lands: a grid
// point's as landed, a crossing point projected and mapped like one. False when no part of the
// edge lies within the range.
bool THiddenLineDrawing::CutEnds(const TSurfaceGrid& grid, const TView3D& view, int from, int to, TLandedEnd& start,
                                 TLandedEnd& end) const
{
    const std::optional<TCutSegment> cut = CutSegment(grid.PointAtIndex(from), grid.PointAtIndex(to), heights_);
    if (!cut) return false;
    const auto land = [&](int k, bool crossing, const TSurfacePoint& point, TLandedEnd& landed) {
        if (!crossing) {
            landed = {pixels_[k], extended_[k], onRaster_[k]};
            return;
        }
        const TPlanePoint plane = view.ProjectParallel(point);
        landed.Extended = {view.UnroundedColumn(plane.U), view.UnroundedRow(plane.V)};
        landed.Pixel = {RoundToInt32(landed.Extended.Column), RoundToInt32(landed.Extended.Row)};
        landed.OnRaster = {static_cast<double>(landed.Extended.Column), static_cast<double>(landed.Extended.Row),
                           static_cast<double>(DepthAlong(towardViewer_, point) * depthScale_)};
    };
    land(from, cut->FromCut, cut->From, start);
    land(to, cut->ToCut, cut->To, end);
    return true;
}

// Lands every crossing point before anything is drawn, so that a fault there leaves the raster
// untouched, as a grid point's does.
void THiddenLineDrawing::LandCutEnds(const TSurfaceGrid& grid, const TView3D& view) const
{
    TLandedEnd start;
    TLandedEnd end;
    const auto check = [&](std::size_t from, std::size_t to) {
        if (!EdgeDrawn(grid, from, to) || (Within(grid, from) && Within(grid, to))) return;
        CutEnds(grid, view, static_cast<int>(from), static_cast<int>(to), start, end);
    };
    for (int ix = 0; ix < static_cast<int>(curvesAlongY_.size()); ++ix) {
        for (int iy = 1; iy < grid.CountY(); ++iy) check(grid.IndexOf(ix, iy - 1), grid.IndexOf(ix, iy));
    }
    if (!grid.Complete()) return;
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        for (int ix = 1; ix < grid.CountX(); ++ix) check(grid.IndexOf(ix - 1, iy), grid.IndexOf(ix, iy));
    }
}

// A cut edge: its part within the height range, judged as a whole edge is.
template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkCutEdge(const TSurfaceGrid& grid, const TView3D& view, int from, int to,
                                     std::int32_t ownA, std::int32_t ownB, const TColumnSpans& reach,
                                     const TFrontBufferOf<TIndex>& front, TEdgeSink& sink)
{
    TLandedEnd start;
    TLandedEnd end;
    if (!CutEnds(grid, view, from, to, start, end)) return;
    if (!BothEndsOnRaster(view.Image, start.Pixel, end.Pixel) || !reach.Meets(TPixelBox::Spanning(start.Pixel, end.Pixel))) {
        return;
    }
    if (WalksFromSecondEnd(start.Pixel, end.Pixel)) std::swap(start, end);
    const TEdgeJudge judge(start.OnRaster, end.OnRaster, ownA, ownB, triangles_.DepthPlanes());
    const TColor& colour = EdgeColour(triangles_.SideBeside(from, to, ownA, ownB) < 0, from, to);
    sink.BeginEdge({start.Pixel, start.Extended}, {end.Pixel, end.Extended}, colour);
    WalkJudged(start.Pixel, end.Pixel, judge, front, sink);
    sink.EndEdge();
}

// Projects and maps every point the plain drawing maps, in its order, so that a fault is the one
// it raises: along each sampled curve along y, point k + 1 is projected before point k is mapped,
// or, on a grid with undefined points, each defined point is projected and mapped in turn. With a
// single y value the curves along y map nothing and the curves along x map their points.
void THiddenLineDrawing::LandPoints(const TSurfaceGrid& grid, const TView3D& view)
{
    SizePointsFor(grid);
    planes_ = landedPlanes_.data();
    pixels_ = landedPixels_.data();
    const bool holes = grid.UndefinedPoints != 0 || heights_.Cuts();
    const auto landCurve = [&](int count, auto&& indexAt, auto&& surfaceAt) {
        if (count < 2) return;
        if (holes) {
            // As the wireframe walks a curve with holes: each defined point within the heights
            // projected, then mapped. A point beyond them is only placed on the drawing plane, for
            // the sides of the triangles it is a corner of, and raises no fault.
            for (int k = 0; k < count; ++k) {
                if (!grid.Defined(indexAt(k))) continue;
                if (!Within(grid, indexAt(k))) {
                    landedPlanes_[indexAt(k)] = ProjectParallelWithoutFault(view.Projection, surfaceAt(k));
                    continue;
                }
                landedPlanes_[indexAt(k)] = view.ProjectParallel(surfaceAt(k));
                MapPoint(indexAt(k), view);
            }
            return;
        }
        landedPlanes_[indexAt(0)] = view.ProjectParallel(surfaceAt(0));
        landedPlanes_[indexAt(1)] = view.ProjectParallel(surfaceAt(1));
        MapPoint(indexAt(0), view);
        for (int k = 1;; ++k) {
            MapPoint(indexAt(k), view);
            if (k + 1 == count) return;
            landedPlanes_[indexAt(k + 1)] = view.ProjectParallel(surfaceAt(k + 1));
        }
    };
    if (grid.CountY() >= 2) {
        for (int ix = 0; ix < grid.SampledCurves; ++ix) {
            landCurve(grid.CountY(), [&](int iy) { return grid.IndexOf(ix, iy); },
                      [&](int iy) { return grid.PointAt(ix, iy); });
        }
    } else if (grid.Complete()) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            landCurve(grid.CountX(), [&](int ix) { return grid.IndexOf(ix, iy); },
                      [&](int ix) { return grid.PointAt(ix, iy); });
        }
    }
}

void THiddenLineDrawing::SizePointsFor(const TSurfaceGrid& grid)
{
    const std::size_t count = grid.XValues.size() * grid.YValues.size();
    landedPlanes_.resize(count);
    landedPixels_.resize(count);
    onRaster_.resize(count);
    extended_.resize(count);
}

// The unrounded pixel of a projected point, and the pixel: the unrounded one rounded, as PixelOf
// rounds it.
void THiddenLineDrawing::MapPoint(std::size_t k, const TView3D& view)
{
    TExtendedPoint& point = extended_[k];
    point.Column = view.UnroundedColumn(planes_[k].U);
    point.Row = view.UnroundedRow(planes_[k].V);
    landedPixels_[k] = {RoundToInt32(point.Column), RoundToInt32(point.Row)};
}

// The power of two that scales the depth of every sampled point along the direction toward the
// viewer to about 1 in magnitude at most, so that doubles hold it: found from a bound on the
// depths, which the grid's largest coordinates give without a depth worked out.
void THiddenLineDrawing::ScaleDepths(const TSurfaceGrid& grid, const TView3D& view)
{
    towardViewer_ = TowardViewer(view.Projection);
    const TVector3& d = towardViewer_;
    const auto largest = [](const double* first, std::size_t count) {
        // Four maxima apart, so that each comparison need not wait for the one before.
        double lanes[4] = {0.0, 0.0, 0.0, 0.0};
        std::size_t k = 0;
        for (; k + 4 <= count; k += 4) {
            for (int lane = 0; lane < 4; ++lane) lanes[lane] = std::max(lanes[lane], std::fabs(first[k + lane]));
        }
        for (; k < count; ++k) lanes[0] = std::max(lanes[0], std::fabs(first[k]));
        return std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
    };
    const std::size_t sampledX = static_cast<std::size_t>(grid.SampledCurves);
    const std::size_t sampled = sampledX * grid.YValues.size();
    // Only heights within the range are ever judged: those beyond count as the bound.
    const auto largestHeight = [&]() {
        if (!heights_.Cuts()) return largest(grid.ZValues.data(), sampled);
        double height = 0.0;
        for (std::size_t k = 0; k < sampled; ++k) {
            double z = grid.ZValues[k];
            if (heights_.Low) z = std::max(z, *heights_.Low);
            if (heights_.High) z = std::min(z, *heights_.High);
            height = std::max(height, std::fabs(z));
        }
        return height;
    };
    const long double bound = std::fabs(d.X) * largest(grid.XValues.data(), sampledX) +
                              std::fabs(d.Y) * largest(grid.YValues.data(), grid.YValues.size()) +
                              std::fabs(d.Z) * largestHeight();
    int exponent = 0;
    if (bound != 0.0L) std::frexp(bound, &exponent);
    // Multiplying by the power of two is as exact as ldexp and needs no call per point.
    depthScale_ = std::ldexp(1.0L, -exponent);
}

// The point's unrounded pixel and scaled depth as doubles, for the front buffer and the judge. The
// pixel comes as doubles: extended values would pass through memory on every call.
void THiddenLineDrawing::FinishPoint(std::size_t k, const TSurfacePoint& surface, double column, double row)
{
    onRaster_[k] = {column, row, static_cast<double>(DepthAlong(towardViewer_, surface) * depthScale_)};
}

// The unrounded extent on the raster of each sampled curve along y and, for a complete grid, of
// each curve along x: measured on the drawing plane and mapped, which gives the extent of the
// mapped points, since the mapping keeps or reverses the order of each coordinate.
void THiddenLineDrawing::MeasureCurves(const TSurfaceGrid& grid, const TView3D& view)
{
    // With a single y value, the points are landed only when the grid is complete.
    const bool landed = grid.CountY() >= 2 || grid.Complete();
    curvesAlongY_.assign(landed ? grid.SampledCurves : 0, TRasterExtent());
    curvesAlongX_.assign(landed && grid.Complete() ? grid.CountY() : 0, TRasterExtent());
    for (std::size_t ix = 0; ix < curvesAlongY_.size(); ++ix) {
        TPlaneExtent curve;
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = grid.IndexOf(static_cast<int>(ix), iy);
            if (grid.UndefinedPoints == 0 || grid.Defined(k)) curve.Add(planes_[k]);
        }
        curvesAlongY_[ix] = curve.OnRaster(view);
    }
    for (std::size_t iy = 0; iy < curvesAlongX_.size(); ++iy) {
        TPlaneExtent curve;
        for (int ix = 0; ix < grid.CountX(); ++ix) {
            const std::size_t k = grid.IndexOf(ix, static_cast<int>(iy));
            if (grid.UndefinedPoints == 0 || grid.Defined(k)) curve.Add(planes_[k]);
        }
        curvesAlongX_[iy] = curve.OnRaster(view);
    }
}

}  // namespace surfplot
