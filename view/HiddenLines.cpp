#include "view/HiddenLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "numeric/NearestInteger.h"
#include "view/PixelWalk.h"

namespace surfplot {

namespace {

using TExtendedPoint = THiddenLineDrawing::TExtendedPoint;
using TTriangleCorners = THiddenLineDrawing::TTriangleCorners;
using TViewDirection = THiddenLineDrawing::TViewDirection;

// How far, in pixels, an edge may lie behind the triangle in front of it and still be drawn: the
// raster line strays up to about a pixel from the edge, and the triangle found at a pixel's
// centre may be a neighbour whose plane, carried that far, parts from the edge's own.
constexpr double NearPixels = 2.0;
// Depths that differ by no more than rounding are equal.
constexpr double DepthRounding = 1e-12;

std::size_t IndexOf(const TSurfaceGrid& grid, int ix, int iy)
{
    return static_cast<std::size_t>(ix) * grid.YValues.size() + iy;
}

// (a - o) x (b - o) on the drawing plane: positive when o, a, b turn counterclockwise with u to
// the right and v up.
long double Cross(TPlanePoint o, TPlanePoint a, TPlanePoint b)
{
    return (static_cast<long double>(a.U) - o.U) * (static_cast<long double>(b.V) - o.V) -
           (static_cast<long double>(a.V) - o.V) * (static_cast<long double>(b.U) - o.U);
}

int SignOf(long double value) { return (value > 0.0L) - (value < 0.0L); }

// The sign of Cross(o, a, b). Worked out in doubles first: when that result lies beyond the bound
// on its rounding error (Shewchuk's for this very expression, rounded up, and far above where
// products underflow), its sign is the exact one, and so the one extended precision gives; only
// nearly straight turns are worked out again in extended precision.
int TurnOf(TPlanePoint o, TPlanePoint a, TPlanePoint b)
{
    const double left = (a.U - o.U) * (b.V - o.V);
    const double right = (a.V - o.V) * (b.U - o.U);
    const double turn = left - right;
    const double bound = 4e-16 * (std::fabs(left) + std::fabs(right)) + 1e-290;
    if (turn > bound) return 1;
    if (turn < -bound) return -1;
    return SignOf(Cross(o, a, b));
}

// The direction toward the viewer: d = (i'1, j'1, k'1) x (i'2, j'2, k'2), the direction that the
// projection collapses onto a single point of the drawing plane.
THiddenLineDrawing::TViewDirection ViewDirection(const TProjection& p)
{
    const long double i1 = p.ProjI1, j1 = p.ProjJ1, k1 = p.ProjK1;
    const long double i2 = p.ProjI2, j2 = p.ProjJ2, k2 = p.ProjK2;
    return {j1 * k2 - k1 * j2, k1 * i2 - i1 * k2, i1 * j2 - j1 * i2};
}

TPixelBox WholeRaster(const TRaster& image) { return {0, 0, image.Width() - 1, image.Height() - 1}; }

void FillRegion(TRaster& image, const TColumnSpans& region, TColor colour)
{
    const std::ptrdiff_t bytesPerRow = image.BytesPerRow();
    region.ForEachRun([&](std::int32_t column, std::int32_t top, std::int32_t bottom) {
        std::uint8_t* pixel = image.Row(top) + 3 * static_cast<std::ptrdiff_t>(column);
        for (int row = top; row <= bottom; ++row, pixel += bytesPerRow) {
            pixel[0] = colour.Blue;
            pixel[1] = colour.Green;
            pixel[2] = colour.Red;
        }
    });
}

// The corner of a triangle that is neither end of one of its edges.
int ThirdCorner(const TTriangleCorners& triangle, int from, int to)
{
    for (const int corner : triangle) {
        if (corner != from && corner != to) return corner;
    }
    return triangle[0];
}

// Decides, pixel by pixel, whether an edge is seen: see the header of HiddenLines.h.
class TEdgeJudge {
public:
    TEdgeJudge(const TDepthPoint& a, const TDepthPoint& b, std::int32_t ownA, std::int32_t ownB,
               const std::vector<TDepthPlane>& planes)
        : planes_(planes.data()), ownA_(ownA), ownB_(ownB)
    {
        column_ = a.Column;
        row_ = a.Row;
        depth_ = a.Depth;
        columns_ = b.Column - a.Column;
        rows_ = b.Row - a.Row;
        depthChange_ = b.Depth - a.Depth;
        const double length2 = columns_ * columns_ + rows_ * rows_;
        inverseLength2_ = length2 > 0.0 ? 1.0 / length2 : 0.0;
    }

    // Whether the edge is seen at a pixel where `front` is the triangle in front. Most pixels of
    // an edge have one of its own triangles in front, or none, and are settled by the comparisons
    // alone; they are joined without a branch each, which of them holds changing from pixel to
    // pixel.
    bool Sees(std::int32_t front, std::int64_t column, std::int64_t row) const
    {
        const bool openOrOwn = (front == TFrontBuffer::NoTriangle) | (front == ownA_) | (front == ownB_);
        return openOrOwn || NotBehind(front, column, row);
    }

private:
    // The edge's point nearest the pixel's centre, against the front triangle's plane there.
    bool NotBehind(std::int32_t front, std::int64_t column, std::int64_t row) const
    {
        const double along = std::clamp(
            ((static_cast<double>(column) - column_) * columns_ + (static_cast<double>(row) - row_) * rows_) *
                inverseLength2_,
            0.0, 1.0);
        const double edgeDepth = depth_ + along * depthChange_;
        const TDepthPlane& plane = planes_[front];
        const double frontDepth = plane.DepthAt(column_ + along * columns_, row_ + along * rows_);
        const double tolerance = NearPixels * plane.Slope() +
                                 DepthRounding * (std::fabs(frontDepth) + std::fabs(plane.Depth0) + 1.0);
        return edgeDepth >= frontDepth - tolerance;
    }

    const TDepthPlane* planes_;
    std::int32_t ownA_;
    std::int32_t ownB_;
    double column_ = 0.0;
    double row_ = 0.0;
    double depth_ = 0.0;
    double columns_ = 0.0;
    double rows_ = 0.0;
    double depthChange_ = 0.0;
    double inverseLength2_ = 0.0;
};

// An end of an edge, for an edge sink: its pixel, and where it lands in extended precision.
struct TEdgeEnd {
    TPixelPoint Pixel;
    const TExtendedPoint& Extended;
};

// The pixel walk's sink: hands each pixel, judged, to an edge sink. The walk fetches a row once
// when it enters it; each pixel then reads the front buffer and writes through pointers the row
// holds, with no look-up through the buffers' objects.
template <class TIndex, class TEdgeSink>
struct TJudgedWalk {
    struct TRow {
        std::int64_t Index;
        const TIndex* Front;
        typename TEdgeSink::TRow Out;
    };

    const TEdgeJudge& Judge;
    const TIndex* Front;  // the front buffer's row 0
    std::int64_t FrontWidth;
    TEdgeSink& Sink;

    TRow RowAt(std::int64_t row) const { return {row, Front + row * FrontWidth, Sink.RowAt(row)}; }
    void Set(const TRow& row, std::int64_t column) const
    {
        Sink.Pixel(row.Out, column, Judge.Sees(row.Front[column], column, row.Index));
    }
};

// Sets the seen pixels in the edge's colour.
class TRasterEdgeSink {
public:
    using TRow = std::uint8_t*;

    explicit TRasterEdgeSink(TRaster& image) : pixels_(image.Row(0)), bytesPerRow_(image.BytesPerRow()) {}

    void BeginEdge(const TEdgeEnd&, const TEdgeEnd&, const TColor& colour) { colour_ = colour; }
    TRow RowAt(std::int64_t row) const { return pixels_ + row * bytesPerRow_; }
    void Pixel(TRow row, std::int64_t column, bool seen) const
    {
        if (!seen) return;
        std::uint8_t* pixel = row + 3 * column;
        pixel[0] = colour_.Blue;
        pixel[1] = colour_.Green;
        pixel[2] = colour_.Red;
    }
    void EndEdge() {}

private:
    // The raster's row 0 and the distance between rows, held here so that a row takes no look-up
    // through the raster.
    std::uint8_t* pixels_;
    std::int64_t bytesPerRow_;
    TColor colour_;
};

// Gathers the seen pixels of an edge into runs and hands on each run as a piece.
class TPieceEdgeSink {
public:
    // Pieces count pixels: they need nothing of a row.
    struct TRow {};

    explicit TPieceEdgeSink(const std::function<void(const TVisiblePiece&)>& visit) : visit_(visit) {}

    void BeginEdge(const TEdgeEnd& start, const TEdgeEnd& end, const TColor& colour)
    {
        piece_.From = start.Pixel;
        piece_.To = end.Pixel;
        piece_.FromColumn = start.Extended.Column;
        piece_.FromRow = start.Extended.Row;
        piece_.ToColumn = end.Extended.Column;
        piece_.ToRow = end.Extended.Row;
        piece_.Colour = colour;
        next_ = 0;
        runStart_ = -1;
    }
    TRow RowAt(std::int64_t) const { return {}; }
    void Pixel(TRow, std::int64_t, bool seen)
    {
        if (seen && runStart_ < 0) runStart_ = next_;
        if (!seen) EndRun();
        ++next_;
    }
    void EndEdge() { EndRun(); }

private:
    void EndRun()
    {
        if (runStart_ < 0) return;
        piece_.First = runStart_;
        piece_.Last = next_ - 1;
        runStart_ = -1;
        visit_(piece_);
    }

    const std::function<void(const TVisiblePiece&)>& visit_;
    TVisiblePiece piece_;
    int next_ = 0;
    int runStart_ = -1;
};

}  // namespace

void THiddenLineDrawing::Draw(const TSurfaceGrid& grid, TView3D& view)
{
    LookAt(grid, view);
    // Drawing the plain wireframe and then the region again is the cheaper way while the region
    // is smaller than half the raster: the plain drawing judges nothing.
    if (2 * redrawn_.Area() < WholeRaster(view.Image).Area()) {
        wireframe_.DrawCurves(grid, view, SurfaceRed);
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
    if (!drawn.Holds(grid, view)) {
        // A grid of a single y value has no cells, and nothing to save; points that the wireframe
        // did not keep for this view are landed afresh.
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
            if (!PointNearRegion(ix, iy)) continue;
            const std::size_t k = IndexOf(grid, ix, iy);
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
    TPieceEdgeSink sink(visit);
    WalkEdges(grid, view, EveryPixel(view.Image), sink);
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
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = IndexOf(grid, ix, iy);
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
    SetUpTriangles(grid);
    MarkRedrawnRegion(view);
    MarkPairsNear(redrawn_.Bounds(), pairsNearRegion_);
    MarkCellsNear();
}

// Which cells may cover a pixel of the region, by their corners' pixels.
void THiddenLineDrawing::MarkCellsNear()
{
    cellsNear_.assign(static_cast<std::size_t>(cellColumns_) * cellRows_, 0);
    for (int cx = 0; cx < cellColumns_; ++cx) {
        if (!pairsNearRegion_[cx]) continue;
        for (int cy = 0; cy < cellRows_; ++cy) cellsNear_[cx * cellRows_ + cy] = CellReachesRegion(cx, cy);
    }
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

THiddenLineDrawing::TRasterExtent THiddenLineDrawing::TPlaneExtent::OnRaster(const TView3D& view) const
{
    if (!(MinU <= MaxU)) return {};
    const auto column = [&](double u) { return static_cast<double>(view.UnroundedColumn(u)); };
    const auto row = [&](double v) { return static_cast<double>(view.UnroundedRow(v)); };
    return {std::min(column(MinU), column(MaxU)), std::max(column(MinU), column(MaxU)), std::min(row(MinV), row(MaxV)),
            std::max(row(MinV), row(MaxV))};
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
    if (sides_.empty()) return;
    // Clamped just beyond the raster before converting, so that far-off corners convert in range.
    const auto clamped = [](double value, int limit) { return static_cast<std::int32_t>(std::clamp(value, -1.0, limit + 1.0)); };
    for (const TPlaneExtent& triangle : notTop_) {
        const TRasterExtent reach = triangle.OnRaster(view);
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
    if (sides_.size() <= TSmallFrontBuffer::Capacity) WalkEdgesOver(grid, view, reach, smallFront_, sink);
    else WalkEdgesOver(grid, view, reach, front_, sink);
}

// The edges in the plain drawing's order: the curves along y at the sampled x values, then, when
// every curve is sampled, the curves along x. Each edge's own triangles are those of the cells on
// either side of it that lie between sampled curves.
template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkEdgesOver(const TSurfaceGrid& grid, const TView3D& view, const TColumnSpans& reach,
                                       TFrontBufferOf<TIndex>& front, TEdgeSink& sink)
{
    // A surface that shows one side everywhere hides nothing of itself (see MarkRedrawnRegion): with
    // nothing in front anywhere, every pixel is seen.
    front.Resize(view.Image.Width(), view.Image.Height());
    front.LimitTo(redrawn_.Bounds());
    if (surfaceMayHideItself_) CoverCells(grid, front);
    const TIndex* frontRow0 = front.Row(0);
    MarkPairsNear(reach.Bounds(), pairsNearReach_);
    // Drawing the region again, an edge can reach it only if a cell beside it does: the edge's
    // pixels lie in the box of the cell's corners' pixels.
    const bool byCells = &reach == &redrawn_ && !cellsNear_.empty();
    for (int ix = 0; ix < static_cast<int>(curvesAlongY_.size()); ++ix) {
        if (!curvesAlongY_[ix].Reaches(reach.Bounds())) continue;
        for (int iy = 1; iy < grid.CountY(); ++iy) {
            if (byCells && !CellNear(ix - 1, iy - 1) && !CellNear(ix, iy - 1)) continue;
            if (!EdgeReaches(IndexOf(grid, ix, iy - 1), IndexOf(grid, ix, iy), view.Image, reach)) continue;
            WalkEdge(grid, IndexOf(grid, ix, iy - 1), IndexOf(grid, ix, iy), TriangleOf(ix - 1, iy - 1, 0),
                     TriangleOf(ix, iy - 1, 1), view.Image, frontRow0, sink);
        }
    }
    if (!grid.Complete()) return;
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        if (!curvesAlongX_[iy].Reaches(reach.Bounds())) continue;
        for (int ix = 1; ix < grid.CountX(); ++ix) {
            // The edge lies within the extent of the two curves along y it joins.
            if (!pairsNearReach_[ix - 1]) continue;
            if (byCells && !CellNear(ix - 1, iy - 1) && !CellNear(ix - 1, iy)) continue;
            if (!EdgeReaches(IndexOf(grid, ix - 1, iy), IndexOf(grid, ix, iy), view.Image, reach)) continue;
            WalkEdge(grid, IndexOf(grid, ix - 1, iy), IndexOf(grid, ix, iy), TriangleOf(ix - 1, iy - 1, 1),
                     TriangleOf(ix - 1, iy, 0), view.Image, frontRow0, sink);
        }
    }
}

// Whether the edge is drawn and may set a pixel of `reach`. An edge with an end off the raster is
// left out whole, as DrawLine leaves it out; DrawLine's pixels lie within the rectangle of its ends.
bool THiddenLineDrawing::EdgeReaches(std::size_t from, std::size_t to, const TRaster& image,
                                     const TColumnSpans& reach) const
{
    const TPixelPoint start = pixels_[from];
    const TPixelPoint end = pixels_[to];
    return IsOnRaster(image.Width(), image.Height(), start) && IsOnRaster(image.Width(), image.Height(), end) &&
           reach.Meets(TPixelBox::Spanning(start, end));
}

template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkEdge(const TSurfaceGrid& grid, int from, int to, std::int32_t ownA, std::int32_t ownB,
                                  const TRaster& image,
                                  const TIndex* front, TEdgeSink& sink)
{
    int start = from;
    int end = to;
    if (WalksFromSecondEnd(pixels_[start], pixels_[end])) std::swap(start, end);
    const TEdgeJudge judge(onRaster_[start], onRaster_[end], ownA, ownB, depthPlanes_);
    // Taken by reference from the constants: a colour returned by value would come back packed
    // in a register, which the compiler unpacks through memory in a way that stalls the edge.
    const TColor& colour = EdgeSide(grid, from, to, ownA, ownB) < 0 ? UndersideBlue : SurfaceRed;
    sink.BeginEdge({pixels_[start], extended_[start]}, {pixels_[end], extended_[end]}, colour);
    TJudgedWalk<TIndex, TEdgeSink> walk{judge, front, image.Width(), sink};
    WalkLineFromStart(pixels_[start], pixels_[end], walk);
    sink.EndEdge();
}

// Projects and maps every point the plain drawing maps, in its order, so that a fault is the one
// it raises: along each sampled curve along y, point k + 1 is projected before point k is mapped.
// With a single y value the curves along y map nothing and the curves along x map their points.
void THiddenLineDrawing::LandPoints(const TSurfaceGrid& grid, const TView3D& view)
{
    SizePointsFor(grid);
    planes_ = landedPlanes_.data();
    pixels_ = landedPixels_.data();
    const auto landCurve = [&](int count, auto&& indexAt, auto&& surfaceAt) {
        if (count < 2) return;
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
            landCurve(grid.CountY(), [&](int iy) { return IndexOf(grid, ix, iy); },
                      [&](int iy) { return grid.PointAt(ix, iy); });
        }
    } else if (grid.Complete()) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            landCurve(grid.CountX(), [&](int ix) { return IndexOf(grid, ix, iy); },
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
    view_ = ViewDirection(view.Projection);
    const TViewDirection& d = view_;
    levelSide_ = SignOf(d.Z);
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
    const long double bound = std::fabs(d.X) * largest(grid.XValues.data(), sampledX) +
                              std::fabs(d.Y) * largest(grid.YValues.data(), grid.YValues.size()) +
                              std::fabs(d.Z) * largest(grid.ZValues.data(), sampledX * grid.YValues.size());
    int exponent = 0;
    if (bound != 0.0L) std::frexp(bound, &exponent);
    // Multiplying by the power of two is as exact as ldexp and needs no call per point.
    depthScale_ = std::ldexp(1.0L, -exponent);
}

// The point's unrounded pixel and scaled depth as doubles, for the front buffer and the judge. The
// pixel comes as doubles: extended values would pass through memory on every call.
void THiddenLineDrawing::FinishPoint(std::size_t k, const TSurfacePoint& surface, double column, double row)
{
    onRaster_[k] = {column, row, static_cast<double>(DepthOf(surface) * depthScale_)};
}

// A point's depth along the direction toward the viewer, in extended precision, which holds it.
long double THiddenLineDrawing::DepthOf(const TSurfacePoint& point) const
{
    return view_.X * point.X + view_.Y * point.Y + view_.Z * point.Z;
}

// The side each triangle of the cells between consecutive sampled curves shows; whether the
// surface may hide itself: unless every triangle shows the top, or every one the underside (see
// MarkRedrawnRegion); and the triangles that do not show their top.
void THiddenLineDrawing::SetUpTriangles(const TSurfaceGrid& grid)
{
    countY_ = grid.CountY();
    // A cell needs two values each way: with one value along either axis there is none.
    const bool hasCells = grid.CountY() >= 2 && grid.SampledCurves >= 2;
    cellRows_ = hasCells ? grid.CountY() - 1 : 0;
    cellColumns_ = hasCells ? grid.SampledCurves - 1 : 0;
    sides_.resize(2 * static_cast<std::size_t>(cellColumns_) * cellRows_);
    depthPlanes_.resize(sides_.size());
    notTop_.clear();
    bool allTop = true;
    bool allUnderside = true;
    std::int8_t* side = sides_.data();
    for (int cx = 0; cx < cellColumns_; ++cx) {
        const bool risingX = grid.XValues[cx + 1] > grid.XValues[cx];
        for (int cy = 0; cy < cellRows_; ++cy, side += 2) {
            const TTriangleCorners first = CornersOf(cx, cy, 0);
            const TTriangleCorners second = CornersOf(cx, cy, 1);
            // Both triangles turn counterclockwise in the x-y plane when the grid's values rise
            // both ways or fall both ways: turning the same way on the drawing plane, a triangle
            // shows its top.
            const int sign = risingX == (grid.YValues[cy + 1] > grid.YValues[cy]) ? 1 : -1;
            side[0] = static_cast<std::int8_t>(sign * TurnOf(planes_[first[0]], planes_[first[1]], planes_[first[2]]));
            side[1] = static_cast<std::int8_t>(sign * TurnOf(planes_[second[0]], planes_[second[1]], planes_[second[2]]));
            allTop &= (side[0] > 0) & (side[1] > 0);
            allUnderside &= (side[0] < 0) & (side[1] < 0);
            for (int half = 0; half < 2; ++half) {
                if (side[half] > 0) continue;
                TPlaneExtent& extent = notTop_.emplace_back();
                for (const int corner : half == 0 ? first : second) extent.Add(planes_[corner]);
            }
        }
    }
    surfaceMayHideItself_ = !allTop && !allUnderside;
}

THiddenLineDrawing::TTriangleCorners THiddenLineDrawing::CornersOf(std::int32_t triangle) const
{
    const int cell = triangle / 2;
    return CornersOf(cell / cellRows_, cell % cellRows_, triangle % 2);
}

// Whether the cell may cover a pixel of the region to draw again. The pixel centres it covers lie
// between its corners, and each corner lies within half a pixel of its pixel: they lie in the box
// of the corners' pixels. A cell that covers none of the region may still be covered: nothing in
// the region changes, and outside it nothing is drawn but red onto red.
bool THiddenLineDrawing::CellReachesRegion(int cx, int cy) const
{
    const int p00 = cx * countY_ + cy;
    const int p10 = p00 + countY_;
    return redrawn_.Meets(
        TPixelBox::Spanning(pixels_[p00], pixels_[p10 + 1]).Joining(TPixelBox::Spanning(pixels_[p00 + 1], pixels_[p10])));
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
        for (int iy = 0; iy < grid.CountY(); ++iy) curve.Add(planes_[IndexOf(grid, static_cast<int>(ix), iy)]);
        curvesAlongY_[ix] = curve.OnRaster(view);
    }
    for (std::size_t iy = 0; iy < curvesAlongX_.size(); ++iy) {
        TPlaneExtent curve;
        for (int ix = 0; ix < grid.CountX(); ++ix) curve.Add(planes_[IndexOf(grid, ix, static_cast<int>(iy))]);
        curvesAlongX_[iy] = curve.OnRaster(view);
    }
}

// The areas of the triangles that reach into the region to draw again, filled into the front buffer
// back to front, with their depth planes.
template <class TIndex>
void THiddenLineDrawing::CoverCells(const TSurfaceGrid& grid, TFrontBufferOf<TIndex>& front)
{
    const int cellRows = cellRows_;
    const int cellColumns = cellColumns_;
    if (cellColumns == 0 || cellRows == 0) return;

    // Back to front. The surface is a height field seen along d, so the line of sight through a
    // point, followed away from the viewer, passes over the x-y plane in the direction -(dx, dy):
    // a cell can hide only cells that lie that way from it in both x and y. Stepping through the
    // cells from that side, and through the two triangles of a cell likewise across its diagonal,
    // each pixel ends up holding the triangle nearest the viewer.
    const auto nearerUp = [](long double toward, double lower, double upper) { return (toward > 0.0L) == (upper > lower); };
    const bool xUp = nearerUp(view_.X, grid.XValues[0], grid.XValues[1]);
    const bool yUp = nearerUp(view_.Y, grid.YValues[0], grid.YValues[1]);
    for (int kx = 0; kx < cellColumns; ++kx) {
        const int cx = xUp ? kx : cellColumns - 1 - kx;
        // A column of cells lies between two curves along y.
        if (!pairsNearRegion_[cx]) continue;
        for (int ky = 0; ky < cellRows; ++ky) {
            const int cy = yUp ? ky : cellRows - 1 - ky;
            if (!cellsNear_[cx * cellRows + cy]) continue;
            const std::int32_t cell = 2 * (cx * cellRows + cy);
            // Triangle 0 lies on the side of the diagonal toward (x + 1, y); it is the nearer one
            // when d points to that side too.
            const long double runX = static_cast<long double>(grid.XValues[cx + 1]) - grid.XValues[cx];
            const long double runY = static_cast<long double>(grid.YValues[cy + 1]) - grid.YValues[cy];
            const bool firstNearer = SignOf(runX * view_.Y - runY * view_.X) == SignOf(-runY * runX);
            for (const std::int32_t index : {cell + (firstNearer ? 1 : 0), cell + (firstNearer ? 0 : 1)}) {
                const TTriangleCorners corners = CornersOf(cx, cy, index - cell);
                const TDepthPoint& a = onRaster_[corners[0]];
                const TDepthPoint& b = onRaster_[corners[1]];
                const TDepthPoint& c = onRaster_[corners[2]];
                if (DepthPlaneThrough(a, b, c, depthPlanes_[index])) front.Cover(a, b, c, index);
            }
        }
    }
}

// The side that the surface shows beside an edge (below 0 the underside, else the top): that of
// its own triangles when they agree. When they show opposite sides the surface folds over at the
// edge, both lying on the same side of it on the drawing plane, and the one in front there is
// seen. An edge with no triangle at all (a grid without cells) has no side to show and is drawn as
// the top; one whose triangles are all seen edge-on takes the side a level plane shows.
int THiddenLineDrawing::EdgeSide(const TSurfaceGrid& grid, int from, int to, std::int32_t ownA, std::int32_t ownB) const
{
    if (ownA == TFrontBuffer::NoTriangle && ownB == TFrontBuffer::NoTriangle) return 1;
    const int sideA = ownA == TFrontBuffer::NoTriangle ? 0 : sides_[ownA];
    const int sideB = ownB == TFrontBuffer::NoTriangle ? 0 : sides_[ownB];
    int side = sideA != 0 ? sideA : sideB != 0 ? sideB : levelSide_;
    if (sideA != 0 && sideB != 0 && sideA != sideB) {
        // Whether B's plane lies in front of A's at A's third corner, times B's turn on the
        // drawing plane: (depth of B's plane at that corner - the corner's depth) * turnB.
        const int a = ThirdCorner(CornersOf(ownA), from, to);
        const int b = ThirdCorner(CornersOf(ownB), from, to);
        const auto depth = [&](int k) { return DepthOf(grid.PointAt(k / countY_, k % countY_)); };
        const long double depth0 = depth(from);
        const long double turnB = Cross(planes_[from], planes_[to], planes_[b]);
        const long double planeDepth = Cross(planes_[from], planes_[a], planes_[b]) * (depth(to) - depth0) +
                                       Cross(planes_[from], planes_[to], planes_[a]) * (depth(b) - depth0);
        const long double difference = planeDepth - turnB * (depth(a) - depth0);
        const bool bInFront = turnB > 0.0L ? difference > 0.0L : difference < 0.0L;
        side = bInFront ? sideB : sideA;
    }
    return side;
}

}  // namespace surfplot
