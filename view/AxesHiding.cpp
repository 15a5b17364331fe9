#include "view/AxesHiding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view/EdgeJudge.h"
#include "view/PixelWalk.h"

namespace surfplot {

namespace {

// Where a point lands on the drawing plane, without a fault: NaN where it has no place.
TPlanePoint PlaneOf(const TProjection& p, const TSurfacePoint& point)
{
    const long double u = static_cast<long double>(p.ProjI1) * point.X + static_cast<long double>(p.ProjJ1) * point.Y +
                          static_cast<long double>(p.ProjK1) * point.Z;
    const long double v = static_cast<long double>(p.ProjI2) * point.X + static_cast<long double>(p.ProjJ2) * point.Y +
                          static_cast<long double>(p.ProjK2) * point.Z;
    return {static_cast<double>(u), static_cast<double>(v)};
}

bool Finite(const TDepthPoint& p) { return std::isfinite(p.Column) && std::isfinite(p.Row) && std::isfinite(p.Depth); }

// Gathers the runs of seen pixels of one walked line as segments between pixel centres.
struct TSeenRuns {
    using TRow = std::int64_t;
    std::vector<TFrameSegment>& Pieces;
    bool Open = false;
    TVectorPoint First;
    TVectorPoint Last;

    TRow RowAt(std::int64_t row) const { return row; }
    void Pixel(TRow row, std::int64_t column, bool seen)
    {
        const TVectorPoint centre{static_cast<double>(column) + 0.5, static_cast<double>(row) + 0.5};
        if (seen) {
            if (!Open) First = centre;
            Last = centre;
            Open = true;
        } else {
            Close();
        }
    }
    void Close()
    {
        if (Open) Pieces.push_back({First, Last});
        Open = false;
    }
};

}  // namespace

void TBoxEdgeHiding::SetUp(const TSurfaceGrid& grid, const TProjection& projection, const TPixelMapping& mapping,
                           int width, int height, const TAxesBox& box)
{
    projection_ = projection;
    mapping_ = mapping;
    width_ = width;
    height_ = height;
    towardViewer_ = TowardViewer(projection);
    long double bound = 0.0L;
    for (int k = 0; k < 8; ++k) bound = std::max(bound, std::fabs(DepthAlong(towardViewer_, CornerOf(box, k))));
    int exponent = 0;
    if (bound != 0.0L && std::isfinite(bound)) std::frexp(bound, &exponent);
    depthScale_ = std::ldexp(1.0L, -exponent);

    const std::size_t count = grid.PointCount();
    // Points without a place (unsampled or undefined) stay NaN: their cells are left out.
    const double none = std::numeric_limits<double>::quiet_NaN();
    planes_.assign(count, TPlanePoint{none, none});
    points_.assign(count, TDepthPoint{none, none, none});
    for (int ix = 0; ix < std::min(grid.SampledCurves, grid.CountX()); ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const std::size_t k = grid.IndexOf(ix, iy);
            const TSurfacePoint point = grid.PointAt(ix, iy);
            planes_[k] = PlaneOf(projection, point);
            points_[k] = OnRaster(point);
        }
    }
    triangles_.SetUp(grid, planes_.data(), towardViewer_);
    const int cellColumns = triangles_.CellColumns();
    const int cellRows = triangles_.CellRows();
    columnsNear_.assign(static_cast<std::size_t>(cellColumns), 0);
    cellsNear_.assign(static_cast<std::size_t>(cellColumns) * cellRows, 0);
    for (int cx = 0; cx < cellColumns; ++cx) {
        for (int cy = 0; cy < cellRows; ++cy) {
            const TCellCorners c = grid.CornersOfCell(cx, cy);
            const bool whole = Finite(points_[c.P00]) && Finite(points_[c.P10]) && Finite(points_[c.P11]) &&
                               Finite(points_[c.P01]);
            cellsNear_[static_cast<std::size_t>(cx) * cellRows + cy] = whole;
            columnsNear_[cx] |= whole;
        }
    }
    front_.Resize(width, height);
    triangles_.Cover(points_.data(), columnsNear_, cellsNear_, front_);
}

TDepthPoint TBoxEdgeHiding::OnRaster(const TSurfacePoint& point) const
{
    const TPlanePoint plane = PlaneOf(projection_, point);
    return {static_cast<double>(mapping_.UnroundedColumn(plane.U)), static_cast<double>(mapping_.UnroundedRow(plane.V)),
            static_cast<double>(DepthAlong(towardViewer_, point) * depthScale_)};
}

void TBoxEdgeHiding::AppendSeenPieces(const TSurfacePoint& a, const TSurfacePoint& b,
                                      std::vector<TFrameSegment>& pieces) const
{
    const TDepthPoint from = OnRaster(a);
    const TDepthPoint to = OnRaster(b);
    if (!Finite(from) || !Finite(to)) return;
    // The part whose pixel centres lie on the raster.
    double t0 = 0.0;
    double t1 = 0.0;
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
    if (WalksFromSecondEnd(p, q)) {
        std::swap(p, q);
        std::swap(start, end);
    }
    const TEdgeJudge judge(start, end, TFrontBuffer::NoTriangle, TFrontBuffer::NoTriangle, triangles_.DepthPlanes());
    const std::size_t before = pieces.size();
    TSeenRuns runs{.Pieces = pieces, .Open = false, .First = {}, .Last = {}};
    WalkJudged(p, q, judge, front_, runs);
    runs.Close();
    // Seen whole: keep the unrounded ends, for vector pictures.
    const bool whole = pieces.size() == before + 1 && pieces.back().From == TVectorPoint{p.Column + 0.5, p.Row + 0.5} &&
                       pieces.back().To == TVectorPoint{q.Column + 0.5, q.Row + 0.5};
    if (whole) pieces.back() = {{start.Column + 0.5, start.Row + 0.5}, {end.Column + 0.5, end.Row + 0.5}};
}

}  // namespace surfplot
