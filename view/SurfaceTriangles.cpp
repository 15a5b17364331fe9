#include "view/SurfaceTriangles.h"

#include <array>
#include <cmath>
#include <optional>

namespace surfplot {

namespace {

// (a - o) x (b - o) on the drawing plane: positive when o, a, b turn counterclockwise with u to
// the right and v up.
long double Cross(TPlanePoint o, TPlanePoint a, TPlanePoint b)
{
    const auto from = [o](TPlanePoint p) {
        return TVector3{static_cast<long double>(p.U) - o.U, static_cast<long double>(p.V) - o.V, 0.0L};
    };
    return Cross(from(a), from(b)).Z;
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

// The corner of a triangle that is neither end of one of its edges.
int ThirdCorner(const TTriangleCorners& triangle, int from, int to)
{
    for (const int corner : triangle) {
        if (corner != from && corner != to) return corner;
    }
    return triangle[0];
}

}  // namespace

std::array<std::int32_t, 3> NeighbouringTriangles(std::int32_t triangle, int cellColumns, int cellRows)
{
    const int cell = triangle / 2;
    const int cx = cell / cellRows;
    const int cy = cell % cellRows;
    const auto half = [&](int x, int y, int which) {
        const bool isCell = x >= 0 && x < cellColumns && y >= 0 && y < cellRows;
        return isCell ? 2 * (x * cellRows + y) + which : TFrontBuffer::NoTriangle;
    };
    // Half 0 (P00, P10, P11) meets the cell below across P00-P10 and the next column across
    // P10-P11; half 1 (P00, P11, P01) the cell above across P11-P01 and the column before across
    // P01-P00.
    if (triangle % 2 == 0) return {half(cx, cy, 1), half(cx, cy - 1, 1), half(cx + 1, cy, 1)};
    return {half(cx, cy, 0), half(cx, cy + 1, 0), half(cx - 1, cy, 0)};
}

TVector3 TowardViewer(const TProjection& p)
{
    return Cross({p.ProjI1, p.ProjJ1, p.ProjK1}, {p.ProjI2, p.ProjJ2, p.ProjK2});
}

void TSurfaceTriangles::SetUp(const TSurfaceGrid& grid, const TPlanePoint* planes, const TVector3& towardViewer,
                              const THeightRange& heights)
{
    grid_ = &grid;
    heights_ = heights;
    planes_ = planes;
    towardViewer_ = towardViewer;
    levelSide_ = SignOf(towardViewer.Z);
    // A cell needs two values each way: with one value along either axis there is none.
    const bool hasCells = grid.CountY() >= 2 && grid.SampledCurves >= 2;
    cellRows_ = hasCells ? grid.CountY() - 1 : 0;
    cellColumns_ = hasCells ? grid.SampledCurves - 1 : 0;
    sides_.resize(2 * static_cast<std::size_t>(cellColumns_) * cellRows_);
    depthPlanes_.resize(sides_.size());
    notTop_.clear();
    MarkHoles(grid);
    MarkCuts(grid);
    bool allTop = true;
    bool allUnderside = true;
    std::int8_t* side = sides_.data();
    for (int cx = 0; cx < cellColumns_; ++cx) {
        const bool risingX = grid.XValues[cx + 1] > grid.XValues[cx];
        for (int cy = 0; cy < cellRows_; ++cy, side += 2) {
            if (IsHole(cx * cellRows_ + cy)) {
                side[0] = side[1] = 0;
                continue;
            }
            const TTriangleCorners first = CornersOf(cx, cy, 0);
            const TTriangleCorners second = CornersOf(cx, cy, 1);
            // Both triangles turn counterclockwise in the x-y plane when the grid's values rise
            // both ways or fall both ways: turning the same way on the drawing plane, a triangle
            // shows its top.
            const int sign = risingX == (grid.YValues[cy + 1] > grid.YValues[cy]) ? 1 : -1;
            side[0] = static_cast<std::int8_t>(sign * TurnOf(planes[first[0]], planes[first[1]], planes[first[2]]));
            side[1] = static_cast<std::int8_t>(sign * TurnOf(planes[second[0]], planes[second[1]], planes[second[2]]));
            allTop &= (side[0] > 0) & (side[1] > 0);
            allUnderside &= (side[0] < 0) & (side[1] < 0);
            if (side[0] <= 0) notTop_.push_back(first);
            if (side[1] <= 0) notTop_.push_back(second);
        }
    }
    mayHideItself_ = (!allTop && !allUnderside) || HasHoles() || HasCuts();
}

void TSurfaceTriangles::MarkHoles(const TSurfaceGrid& grid)
{
    holes_.clear();
    if (grid.UndefinedPoints == 0 || cellColumns_ == 0) return;
    holes_.resize(static_cast<std::size_t>(cellColumns_) * cellRows_);
    for (int cx = 0; cx < cellColumns_; ++cx) {
        for (int cy = 0; cy < cellRows_; ++cy) {
            const TCellCorners cell = grid.CornersOfCell(cx, cy);
            holes_[cx * cellRows_ + cy] =
                !(grid.Defined(cell.P00) && grid.Defined(cell.P10) && grid.Defined(cell.P11) && grid.Defined(cell.P01));
        }
    }
}

void TSurfaceTriangles::MarkCuts(const TSurfaceGrid& grid)
{
    cuts_.clear();
    hasCuts_ = false;
    if (!heights_.Cuts() || cellColumns_ == 0) return;
    cuts_.resize(static_cast<std::size_t>(cellColumns_) * cellRows_);
    const auto beyond = [&](int k) { return !heights_.Holds(grid.ZValues[k]); };
    for (int cx = 0; cx < cellColumns_; ++cx) {
        for (int cy = 0; cy < cellRows_; ++cy) {
            const int cell = cx * cellRows_ + cy;
            if (IsHole(cell)) continue;
            const TCellCorners c = grid.CornersOfCell(cx, cy);
            cuts_[cell] = beyond(c.P00) || beyond(c.P10) || beyond(c.P11) || beyond(c.P01);
            hasCuts_ |= cuts_[cell] != 0;
        }
    }
}

// That of its own triangles when they agree. When they show opposite sides the surface folds over
// at the edge, both lying on the same side of it on the drawing plane, and the one in front there
// is seen. An edge with no triangle at all (a grid without cells) has no side to show and is drawn
// as the top; one whose triangles are all seen edge-on takes the side a level plane shows.
int TSurfaceTriangles::SideBeside(int from, int to, std::int32_t ownA, std::int32_t ownB) const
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
        const auto depth = [&](int k) { return DepthAlong(towardViewer_, grid_->PointAtIndex(k)); };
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

namespace {

// At most a triangle's three corners and two more for each bound that cuts it.
constexpr int MostCutCorners = 7;

struct TCutPolygon {
    std::array<TSurfacePoint, MostCutCorners> Corners;
    int Count = 0;
};

// The polygon's part on the kept side of height `bound` (below it when `keepBelow`), each side that
// crosses the bound cut where it does as a segment of the wireframe is cut.
TCutPolygon KeepSide(const TCutPolygon& polygon, double bound, bool keepBelow)
{
    const auto kept = [&](double z) { return keepBelow ? z <= bound : z >= bound; };
    TCutPolygon result;
    for (int k = 0; k < polygon.Count; ++k) {
        const TSurfacePoint& a = polygon.Corners[k];
        const TSurfacePoint& b = polygon.Corners[(k + 1) % polygon.Count];
        if (kept(a.Z)) result.Corners[result.Count++] = a;
        if (kept(a.Z) != kept(b.Z)) {
            THeightRange side;
            (keepBelow ? side.High : side.Low) = bound;
            const std::optional<TCutSegment> cut = CutSegment(a, b, side);
            result.Corners[result.Count++] = kept(a.Z) ? cut->To : cut->From;
        }
    }
    return result;
}

// Twice the area of the triangle of three corners on the raster.
double TwiceArea(const TDepthPoint& a, const TDepthPoint& b, const TDepthPoint& c)
{
    return std::fabs((b.Column - a.Column) * (c.Row - a.Row) - (b.Row - a.Row) * (c.Column - a.Column));
}

}  // namespace

// The part of the triangle within the height range where it lands, its corners landed by
// `landCut`: the number of corners, below 3 when nothing of it is left.
int TSurfaceTriangles::CutPolygon(std::int32_t triangle, const TLandPoint& landCut, TDepthPoint* landed) const
{
    TCutPolygon polygon;
    for (const int corner : CornersOf(triangle)) polygon.Corners[polygon.Count++] = grid_->PointAtIndex(corner);
    if (heights_.Low) polygon = KeepSide(polygon, *heights_.Low, false);
    if (heights_.High) polygon = KeepSide(polygon, *heights_.High, true);
    if (polygon.Count < 3) return 0;
    for (int k = 0; k < polygon.Count; ++k) landed[k] = landCut(polygon.Corners[k]);
    return polygon.Count;
}

// The part of the triangle within the height range, a fan from its first corner; its depth plane
// is the plane through the three corners that span the most area.
template <class TIndex>
void TSurfaceTriangles::CoverCut(std::int32_t triangle, const TLandPoint& landCut, TFrontBufferOf<TIndex>& front)
{
    std::array<TDepthPoint, MostCutCorners> landed;
    const int count = CutPolygon(triangle, landCut, landed.data());
    if (count < 3) return;
    int best = 1;
    double bestArea = -1.0;
    for (int k = 1; k + 1 < count; ++k) {
        const double area = TwiceArea(landed[0], landed[k], landed[k + 1]);
        if (area > bestArea) {
            bestArea = area;
            best = k;
        }
    }
    if (!DepthPlaneThrough(landed[0], landed[best], landed[best + 1], depthPlanes_[triangle])) return;
    for (int k = 1; k + 1 < count; ++k) front.Cover(landed[0], landed[k], landed[k + 1], triangle);
}

// Back to front. The surface is a height field seen along d, so the line of sight through a point,
// followed away from the viewer, passes over the x-y plane in the direction -(dx, dy): a cell can
// hide only cells that lie that way from it in both x and y. Stepping through the cells from that
// side, and through the two triangles of a cell likewise across its diagonal, each pixel ends up
// holding the triangle nearest the viewer. Holes are skipped; `near(cx, cy)` picks the cells.
template <class TNear, class TVisit>
void TSurfaceTriangles::InCoverOrder(TNear&& near, TVisit&& visit) const
{
    const int cellRows = cellRows_;
    const int cellColumns = cellColumns_;
    if (cellColumns == 0 || cellRows == 0) return;
    const TSurfaceGrid& grid = *grid_;
    const TVector3& d = towardViewer_;
    const auto nearerUp = [](long double toward, double lower, double upper) { return (toward > 0.0L) == (upper > lower); };
    const bool xUp = nearerUp(d.X, grid.XValues[0], grid.XValues[1]);
    const bool yUp = nearerUp(d.Y, grid.YValues[0], grid.YValues[1]);
    for (int kx = 0; kx < cellColumns; ++kx) {
        const int cx = xUp ? kx : cellColumns - 1 - kx;
        if (!near.Column(cx)) continue;
        for (int ky = 0; ky < cellRows; ++ky) {
            const int cy = yUp ? ky : cellRows - 1 - ky;
            if (!near.Cell(cx * cellRows + cy) || IsHole(cx * cellRows + cy)) continue;
            const std::int32_t cell = 2 * (cx * cellRows + cy);
            // Triangle 0 lies on the side of the diagonal toward (x + 1, y); it is the nearer one
            // when d points to that side too.
            const long double runX = static_cast<long double>(grid.XValues[cx + 1]) - grid.XValues[cx];
            const long double runY = static_cast<long double>(grid.YValues[cy + 1]) - grid.YValues[cy];
            const bool firstNearer = SignOf(runX * d.Y - runY * d.X) == SignOf(-runY * runX);
            const bool cut = hasCuts_ && cuts_[cx * cellRows + cy];
            visit(cx, cy, cell + (firstNearer ? 1 : 0), cell, cut);
            visit(cx, cy, cell + (firstNearer ? 0 : 1), cell, cut);
        }
    }
}

namespace {

// The cells that marks pick, by column and by cell number.
struct TMarkedCells {
    const std::vector<std::uint8_t>& Columns;
    const std::vector<std::uint8_t>& Cells;

    bool Column(int cx) const { return Columns[cx] != 0; }
    bool Cell(int cell) const { return Cells[cell] != 0; }
};

// Every cell.
struct TEveryCell {
    bool Column(int) const { return true; }
    bool Cell(int) const { return true; }
};

}  // namespace

template <class TIndex>
void TSurfaceTriangles::Cover(const TDepthPoint* points, const std::vector<std::uint8_t>& columnsNear,
                              const std::vector<std::uint8_t>& cellsNear, TFrontBufferOf<TIndex>& front,
                              const TLandPoint& landCut)
{
    InCoverOrder(TMarkedCells{columnsNear, cellsNear}, [&](int cx, int cy, std::int32_t index, std::int32_t cell, bool cut) {
        if (cut) {
            CoverCut(index, landCut, front);
            return;
        }
        const TTriangleCorners corners = CornersOf(cx, cy, index - cell);
        const TDepthPoint& a = points[corners[0]];
        const TDepthPoint& b = points[corners[1]];
        const TDepthPoint& c = points[corners[2]];
        if (DepthPlaneThrough(a, b, c, depthPlanes_[index])) front.Cover(a, b, c, index);
    });
}

void TSurfaceTriangles::ForEachBackToFront(const TDepthPoint* points, const TLandPoint& landCut,
                                           const TVisitPolygon& visit) const
{
    std::array<TDepthPoint, MostCutCorners> landed;
    InCoverOrder(TEveryCell{}, [&](int cx, int cy, std::int32_t index, std::int32_t cell, bool cut) {
        if (cut) {
            const int count = CutPolygon(index, landCut, landed.data());
            if (count >= 3) visit(index, std::span<const TDepthPoint>(landed.data(), count));
            return;
        }
        const TTriangleCorners corners = CornersOf(cx, cy, index - cell);
        for (int k = 0; k < 3; ++k) landed[k] = points[corners[k]];
        visit(index, std::span<const TDepthPoint>(landed.data(), 3));
    });
}

template void TSurfaceTriangles::Cover(const TDepthPoint*, const std::vector<std::uint8_t>&,
                                       const std::vector<std::uint8_t>&, TFrontBufferOf<std::int16_t>&,
                                       const TLandPoint&);
template void TSurfaceTriangles::Cover(const TDepthPoint*, const std::vector<std::uint8_t>&,
                                       const std::vector<std::uint8_t>&, TFrontBufferOf<std::int32_t>&,
                                       const TLandPoint&);

}  // namespace surfplot
