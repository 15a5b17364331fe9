/*
 * Decides which pixels of a box edge the surface hides. SetUp lands the sampled grid points on the
 * raster with scaled depths and records the pixel box that each cell with four finite corners can
 * reach; it must run before AppendSeenPieces. For each edge, AppendSeenPieces clips the segment to
 * the raster and walks its pixels. CoverCellsAlong then fills the front buffer with only the cells
 * whose box lies within a pixel of that walk. Runs of seen pixels become frame segments. The
 * member vectors are reused from call to call.
 */
#include "view/AxesHiding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view/EdgeJudge.h"
#include "view/PixelWalk.h"
#include "view/View3D.h"

namespace surfplot {

namespace {

bool Finite(const TDepthPoint& p) { return std::isfinite(p.Column) && std::isfinite(p.Row) && std::isfinite(p.Depth); }

// A coordinate of a raster `size` pixels long, held to just beyond it so that it converts.
std::int32_t Held(double value, int size) { return static_cast<std::int32_t>(std::clamp(value, -1.0, size + 1.0)); }

// The pixels whose centres a triangle with these corners may cover.
TPixelBox ReachOf(const TDepthPoint* corners[4], int width, int height)
{
    // Starting from the first corner rather than from infinities keeps a NaN-free result whenever
    // the corners are finite.
    double left = corners[0]->Column;
    double right = left;
    double top = corners[0]->Row;
    double bottom = top;
    for (int k = 1; k < 4; ++k) {
        left = std::min(left, corners[k]->Column);
        right = std::max(right, corners[k]->Column);
        top = std::min(top, corners[k]->Row);
        bottom = std::max(bottom, corners[k]->Row);
    }
    // Floor and ceil widen the box to whole pixels, so columns 2.3 to 5.6 give 2 to 6. Held then
    // keeps each bound within -1 to size + 1, so the int32 conversion stays defined for far-off
    // corners.
    return {Held(std::floor(left), width), Held(std::floor(top), height), Held(std::ceil(right), width),
            Held(std::ceil(bottom), height)};
}

// Keeps the pixels of a walked line.
struct TWalked {
    std::vector<TPixelPoint>& Pixels;

    // Rows pass through unchanged: the walker's rows are the raster's own.
    std::int64_t RowAt(std::int64_t row) const { return row; }
    void Set(std::int64_t row, std::int64_t column) const
    {
        // The walker hands over the row first; the pixel stores the column first.
        Pixels.push_back({static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)});
    }
};

// Raster coordinates put a pixel's centre on whole values; the frame puts it half a pixel further
// on.
TVectorPoint CentreOf(TPixelPoint p) { return {p.Column + 0.5, p.Row + 0.5}; }

}  // namespace

void TBoxEdgeHiding::SetUp(const TSurfaceGrid& grid, const TProjection& projection, const TPixelMapping& mapping,
                           int width, int height, const TAxesBox& box, const THeightRange& heights)
{
    projection_ = projection;
    mapping_ = mapping;
    width_ = width;
    height_ = height;
    towardViewer_ = TowardViewer(projection);
    long double bound = 0.0L;
    // The bound is taken over the box's eight corners because the box holds every point drawn, so
    // no landed depth exceeds it.
    for (int k = 0; k < 8; ++k) bound = std::max(bound, std::fabs(DepthAlong(towardViewer_, CornerOf(box, k))));
    int exponent = 0;
    if (bound != 0.0L && std::isfinite(bound)) std::frexp(bound, &exponent);
    // The scale is 2 to the power of minus frexp's exponent, which brings every depth below 1
    // without changing a digit. For example, a bound of 40 is 0.625 times 2 to the 6th, giving a
    // scale of 1/64. A zero or non-finite bound leaves the scale at 1.
    depthScale_ = std::ldexp(1.0L, -exponent);

    // Points without a place (unsampled or undefined) stay NaN: their cells are left out. Points
    // beyond the height range keep theirs: a cut cell reaches no further than its corners.
    const std::size_t count = grid.PointCount();
    const double none = std::numeric_limits<double>::quiet_NaN();
    planes_.assign(count, TPlanePoint{none, none});
    points_.assign(count, TDepthPoint{none, none, none});
    // Only the first SampledCurves columns, capped at CountX, are landed; later columns keep NaN
    // and their cells are left out.
    for (int ix = 0; ix < std::min(grid.SampledCurves, grid.CountX()); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = grid.IndexOf(ix, iy);
            const TSurfacePoint point = grid.PointAt(ix, iy);
            // The unrasterised plane points are kept for triangles_.SetUp.
            planes_[k] = ProjectParallelWithoutFault(projection, point);
            points_[k] = OnRaster(point);
        }
    }
    triangles_.SetUp(grid, planes_.data(), towardViewer_, heights);
    const int cellColumns = triangles_.CellColumns();
    const int cellRows = triangles_.CellRows();
    // Cells are stored column by column at cx * cellRows + cy, which CoverCellsAlong relies on to
    // recover cx as cell / cellRows.
    cellBoxes_.assign(static_cast<std::size_t>(cellColumns) * cellRows, TPixelBox());
    for (int cx = 0; cx < cellColumns; ++cx) {
        for (int cy = 0; cy < cellRows; ++cy) {
            const TCellCorners c = grid.CornersOfCell(cx, cy);
            const TDepthPoint* corners[4] = {&points_[c.P00], &points_[c.P10], &points_[c.P11], &points_[c.P01]};
            // A cell with any NaN corner keeps the default box, which is treated as empty and
            // never covered.
            const bool whole = Finite(*corners[0]) && Finite(*corners[1]) && Finite(*corners[2]) && Finite(*corners[3]);
            if (whole) cellBoxes_[static_cast<std::size_t>(cx) * cellRows + cy] = ReachOf(corners, width, height);
        }
    }
    front_.Resize(width, height);
}

TDepthPoint TBoxEdgeHiding::OnRaster(const TSurfacePoint& point) const
{
    const TPlanePoint plane = ProjectParallelWithoutFault(projection_, point);
    // Every point, whether from the grid or from an edge, gets the same depth scale, so the edge
    // and the triangles compare on one scale.
    return {static_cast<double>(mapping_.UnroundedColumn(plane.U)), static_cast<double>(mapping_.UnroundedRow(plane.V)),
            static_cast<double>(DepthAlong(towardViewer_, point) * depthScale_)};
}

void TBoxEdgeHiding::AppendSeenPieces(const TSurfacePoint& a, const TSurfacePoint& b, std::vector<TFrameSegment>& pieces)
{
    const TDepthPoint from = OnRaster(a);
    const TDepthPoint to = OnRaster(b);
    // An end that lands beyond the doubles gives no pieces.
    if (!Finite(from) || !Finite(to)) return;
    // The part whose pixel centres lie on the raster.
    double t0 = 0.0;
    double t1 = 0.0;
    // The clip rectangle is width - 1 by height - 1 because, in raster coordinates, the outermost
    // pixel centres lie on 0 and width - 1.
    if (!ClipSegment({from.Column, from.Row}, {to.Column, to.Row}, 0.0, 0.0, width_ - 1.0, height_ - 1.0, t0, t1)) {
        return;
    }
    const auto at = [&](double t) {
        return TDepthPoint{from.Column + t * (to.Column - from.Column), from.Row + t * (to.Row - from.Row),
                           from.Depth + t * (to.Depth - from.Depth)};
    };
    TDepthPoint start = at(t0);
    TDepthPoint end = at(t1);
    TPixelPoint p{static_cast<std::int32_t>(std::nearbyint(start.Column)), static_cast<std::int32_t>(std::nearbyint(start.Row))};
    TPixelPoint q{static_cast<std::int32_t>(std::nearbyint(end.Column)), static_cast<std::int32_t>(std::nearbyint(end.Row))};
    // The ends are swapped together with the pixels so that the walk follows DrawLine's order and
    // the judge's start matches the walk's first pixel.
    if (WalksFromSecondEnd(p, q)) {
        std::swap(p, q);
        std::swap(start, end);
    }
    walked_.clear();
    TWalked walk{walked_};
    WalkLineFromStart(p, q, walk);
    seen_.assign(walked_.size(), 1);
    // The front buffer must be filled for this edge before any pixel is judged.
    CoverCellsAlong(p, q);
    // NoTriangle is passed for both ends: the edge belongs to no triangle of the surface.
    const TEdgeJudge judge(start, end, TFrontBuffer::NoTriangle, TFrontBuffer::NoTriangle, triangles_.DepthPlanes());
    for (std::size_t k = 0; k < walked_.size(); ++k) {
        const TPixelPoint pixel = walked_[k];
        seen_[k] = judge.Sees(front_.FrontAt(pixel.Column, pixel.Row), pixel.Column, pixel.Row);
    }

    // Runs of seen pixels become pieces between pixel centres; an edge seen whole keeps its
    // unrounded ends, for vector pictures.
    const std::size_t before = pieces.size();
    for (std::size_t k = 0; k < walked_.size();) {
        if (!seen_[k]) {
            ++k;
            continue;
        }
        std::size_t last = k;
        while (last + 1 < walked_.size() && seen_[last + 1]) ++last;
        pieces.push_back({CentreOf(walked_[k]), CentreOf(walked_[last])});
        k = last + 1;
    }
    // The edge counts as seen whole only when exactly one run was appended and it runs from p's
    // centre to q's, so every walked pixel was seen.
    const bool whole = pieces.size() == before + 1 && pieces.back().From == CentreOf(p) && pieces.back().To == CentreOf(q);
    if (whole) pieces.back() = {{start.Column + 0.5, start.Row + 0.5}, {end.Column + 0.5, end.Row + 0.5}};
}

void TBoxEdgeHiding::CoverCellsAlong(TPixelPoint p, TPixelPoint q)
{
    front_.Clear();
    // Limiting the buffer to the box of the line's pixels keeps covering to that area.
    front_.LimitTo(TPixelBox::Spanning(p, q));
    // The raster line strays less than a pixel from the segment between its ends' centres.
    const TVectorPoint from{static_cast<double>(p.Column), static_cast<double>(p.Row)};
    const TVectorPoint to{static_cast<double>(q.Column), static_cast<double>(q.Row)};
    const int cellRows = triangles_.CellRows();
    columnsNear_.assign(static_cast<std::size_t>(triangles_.CellColumns()), 0);
    cellsNear_.resize(cellBoxes_.size());
    double t0 = 0.0;
    double t1 = 0.0;
    for (std::size_t cell = 0; cell < cellBoxes_.size(); ++cell) {
        const TPixelBox& box = cellBoxes_[cell];
        // The test box is grown by one pixel on each side for the raster line's stray. For
        // example, a box over columns 10 to 12 is tested from 9 to 13.
        const bool near = !box.Empty() && ClipSegment(from, to, box.Left - 1.0, box.Top - 1.0, box.Right + 1.0,
                                                      box.Bottom + 1.0, t0, t1);
        cellsNear_[cell] = near;
        // A cell column is flagged when any of its cells is near.
        columnsNear_[cell / static_cast<std::size_t>(cellRows)] |= near;
    }
    // Cover lands triangle points through OnRaster, so they share the edge's depth scale.
    triangles_.Cover(points_.data(), columnsNear_, cellsNear_, front_,
                     [this](const TSurfacePoint& point) { return OnRaster(point); });
}

}  // namespace surfplot
