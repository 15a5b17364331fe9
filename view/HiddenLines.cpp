#include "view/HiddenLines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "view/PixelWalk.h"

namespace surfplot {

namespace {

using TLandedPoint = THiddenLineDrawing::TLandedPoint;
using TCellTriangle = THiddenLineDrawing::TCellTriangle;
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

// The direction toward the viewer: d = (i'1, j'1, k'1) x (i'2, j'2, k'2), the direction that the
// projection collapses onto a single point of the drawing plane.
THiddenLineDrawing::TViewDirection ViewDirection(const TProjection& p)
{
    const long double i1 = p.ProjI1, j1 = p.ProjJ1, k1 = p.ProjK1;
    const long double i2 = p.ProjI2, j2 = p.ProjJ2, k2 = p.ProjK2;
    return {j1 * k2 - k1 * j2, k1 * i2 - i1 * k2, i1 * j2 - j1 * i2};
}

const TDepthPoint& DepthPointOf(const TLandedPoint& point) { return point.OnRaster; }

// The corner of a triangle that is neither end of one of its edges.
int ThirdCorner(const TCellTriangle& triangle, int from, int to)
{
    for (const int corner : triangle.Corner) {
        if (corner != from && corner != to) return corner;
    }
    return triangle.Corner[0];
}

// Decides, pixel by pixel, whether an edge is seen: see the header of HiddenLines.h.
class TEdgeJudge {
public:
    TEdgeJudge(const TLandedPoint& start, const TLandedPoint& end, std::int32_t ownA, std::int32_t ownB,
               const std::vector<TCellTriangle>& triangles)
        : triangles_(triangles.data()), ownA_(ownA), ownB_(ownB)
    {
        const TDepthPoint& a = DepthPointOf(start);
        const TDepthPoint& b = DepthPointOf(end);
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
        const TDepthPlane& plane = triangles_[front].Plane;
        const double frontDepth = plane.DepthAt(column_ + along * columns_, row_ + along * rows_);
        const double tolerance = NearPixels * plane.Slope() +
                                 DepthRounding * (std::fabs(frontDepth) + std::fabs(plane.Depth0) + 1.0);
        return edgeDepth >= frontDepth - tolerance;
    }

    const TCellTriangle* triangles_;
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

    void BeginEdge(const TLandedPoint&, const TLandedPoint&, const TColor& colour) { colour_ = colour; }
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

    void BeginEdge(const TLandedPoint& start, const TLandedPoint& end, const TColor& colour)
    {
        piece_.From = start.Pixel;
        piece_.To = end.Pixel;
        piece_.FromColumn = start.Column;
        piece_.FromRow = start.Row;
        piece_.ToColumn = end.Column;
        piece_.ToRow = end.Row;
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
    TRasterEdgeSink sink(view.Image);
    WalkEdges(grid, view, sink);
}

void THiddenLineDrawing::ForEachVisiblePiece(const TSurfaceGrid& grid, const TView3D& view,
                                             const std::function<void(const TVisiblePiece&)>& visit)
{
    TPieceEdgeSink sink(visit);
    WalkEdges(grid, view, sink);
}

// The edges in the plain drawing's order: the curves along y at the sampled x values, then, when
// every curve is sampled, the curves along x. Each edge's own triangles are those of the cells on
// either side of it that lie between sampled curves.
template <class TEdgeSink>
void THiddenLineDrawing::WalkEdges(const TSurfaceGrid& grid, const TView3D& view, TEdgeSink& sink)
{
    LandPoints(grid, view);
    SetUpTriangles(grid);
    if (triangles_.size() <= TSmallFrontBuffer::Capacity) WalkEdgesOver(grid, view, smallFront_, sink);
    else WalkEdgesOver(grid, view, front_, sink);
}

// The edges in the plain drawing's order: the curves along y at the sampled x values, then, when
// every curve is sampled, the curves along x. Each edge's own triangles are those of the cells on
// either side of it that lie between sampled curves.
template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkEdgesOver(const TSurfaceGrid& grid, const TView3D& view, TFrontBufferOf<TIndex>& front,
                                       TEdgeSink& sink)
{
    CoverCells(grid, view.Image, front);
    const TIndex* frontRow0 = front.Row(0);
    const int cellRows = grid.CountY() - 1;
    const int cellColumns = grid.SampledCurves - 1;
    // Triangle 0 of cell (cx, cy) holds its corners (cx, cy), (cx + 1, cy), (cx + 1, cy + 1);
    // triangle 1 holds (cx, cy), (cx + 1, cy + 1), (cx, cy + 1).
    const auto triangleOf = [&](int cx, int cy, int half) -> std::int32_t {
        if (cx < 0 || cx >= cellColumns || cy < 0 || cy >= cellRows) return TFrontBuffer::NoTriangle;
        return 2 * (cx * cellRows + cy) + half;
    };
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 1; iy < grid.CountY(); ++iy) {
            WalkEdge(IndexOf(grid, ix, iy - 1), IndexOf(grid, ix, iy), triangleOf(ix - 1, iy - 1, 0),
                     triangleOf(ix, iy - 1, 1), view.Image, frontRow0, sink);
        }
    }
    if (!grid.Complete()) return;
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        for (int ix = 1; ix < grid.CountX(); ++ix) {
            WalkEdge(IndexOf(grid, ix - 1, iy), IndexOf(grid, ix, iy), triangleOf(ix - 1, iy - 1, 1),
                     triangleOf(ix - 1, iy, 0), view.Image, frontRow0, sink);
        }
    }
}

template <class TIndex, class TEdgeSink>
void THiddenLineDrawing::WalkEdge(int from, int to, std::int32_t ownA, std::int32_t ownB, const TRaster& image,
                                  const TIndex* front, TEdgeSink& sink)
{
    const TLandedPoint* start = &points_[from];
    const TLandedPoint* end = &points_[to];
    // Left out whole when an end is off the raster, as DrawLine leaves it out.
    if (!IsOnRaster(image.Width(), image.Height(), start->Pixel) || !IsOnRaster(image.Width(), image.Height(), end->Pixel)) {
        return;
    }
    if (WalksFromSecondEnd(start->Pixel, end->Pixel)) std::swap(start, end);
    const TEdgeJudge judge(*start, *end, ownA, ownB, triangles_);
    // Taken by reference from the constants: a colour returned by value would come back packed
    // in a register, which the compiler unpacks through memory in a way that stalls the edge.
    const TColor& colour = EdgeSide(from, to, ownA, ownB) < 0 ? UndersideBlue : SurfaceRed;
    sink.BeginEdge(*start, *end, colour);
    TJudgedWalk<TIndex, TEdgeSink> walk{judge, front, image.Width(), sink};
    WalkLineFromStart(start->Pixel, end->Pixel, walk);
    sink.EndEdge();
}

// Projects and maps every point the plain drawing maps, in its order, so that a fault is the one
// it raises: along each sampled curve along y, point k + 1 is projected before point k is mapped.
// With a single y value the curves along y map nothing and the curves along x map their points.
void THiddenLineDrawing::LandPoints(const TSurfaceGrid& grid, const TView3D& view)
{
    points_.resize(grid.XValues.size() * grid.YValues.size());
    const auto landCurve = [&](int count, auto&& indexAt, auto&& surfaceAt) {
        if (count < 2) return;
        const auto map = [&](TLandedPoint& point) {
            point.Pixel = view.PixelOf(point.Plane);
            point.Column = view.UnroundedColumn(point.Plane.U);
            point.Row = view.UnroundedRow(point.Plane.V);
        };
        points_[indexAt(0)].Plane = view.ProjectParallel(surfaceAt(0));
        points_[indexAt(1)].Plane = view.ProjectParallel(surfaceAt(1));
        map(points_[indexAt(0)]);
        for (int k = 1;; ++k) {
            map(points_[indexAt(k)]);
            if (k + 1 == count) return;
            points_[indexAt(k + 1)].Plane = view.ProjectParallel(surfaceAt(k + 1));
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

    // Depths along the direction toward the viewer, in extended precision, which holds every one
    // of them; scaled by a power of two (exactly) so that doubles hold them too.
    view_ = ViewDirection(view.Projection);
    const TViewDirection& d = view_;
    levelSide_ = SignOf(d.Z);
    const std::size_t sampled = static_cast<std::size_t>(grid.SampledCurves) * grid.YValues.size();
    long double largest = 0.0L;
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            const TSurfacePoint p = grid.PointAt(ix, iy);
            long double& depth = points_[IndexOf(grid, ix, iy)].Depth;
            depth = d.X * p.X + d.Y * p.Y + d.Z * p.Z;
            largest = std::max(largest, std::fabs(depth));
        }
    }
    int exponent = 0;
    if (largest != 0.0L) std::frexp(largest, &exponent);
    // Multiplying by the power of two is as exact as ldexp and needs no call per point.
    const long double scale = std::ldexp(1.0L, -exponent);
    for (std::size_t k = 0; k < sampled; ++k) {
        TLandedPoint& point = points_[k];
        point.Depth *= scale;
        point.OnRaster = {static_cast<double>(point.Column), static_cast<double>(point.Row),
                          static_cast<double>(point.Depth)};
    }
}

// The triangles of the cells between consecutive sampled curves: the side each shows and its
// depth plane.
void THiddenLineDrawing::SetUpTriangles(const TSurfaceGrid& grid)
{
    const int cellRows = std::max(grid.CountY() - 1, 0);
    const int cellColumns = std::max(grid.SampledCurves - 1, 0);
    triangles_.resize(2 * static_cast<std::size_t>(cellColumns) * cellRows);
    for (int cx = 0; cx < cellColumns; ++cx) {
        for (int cy = 0; cy < cellRows; ++cy) {
            const int p00 = static_cast<int>(IndexOf(grid, cx, cy));
            const int p10 = static_cast<int>(IndexOf(grid, cx + 1, cy));
            const int p11 = static_cast<int>(IndexOf(grid, cx + 1, cy + 1));
            const int p01 = static_cast<int>(IndexOf(grid, cx, cy + 1));
            const int corners[2][3] = {{p00, p10, p11}, {p00, p11, p01}};
            for (int half = 0; half < 2; ++half) {
                TCellTriangle& triangle = triangles_[2 * (cx * cellRows + cy) + half];
                std::copy(std::begin(corners[half]), std::end(corners[half]), triangle.Corner);
                const TLandedPoint& a = points_[triangle.Corner[0]];
                const TLandedPoint& b = points_[triangle.Corner[1]];
                const TLandedPoint& c = points_[triangle.Corner[2]];
                // Its corners turn counterclockwise in the x-y plane when the grid's values rise
                // both ways or fall both ways: turning the same way on the drawing plane, it shows
                // its top.
                const int turn = SignOf(Cross(a.Plane, b.Plane, c.Plane));
                const bool rising = (grid.XValues[cx + 1] > grid.XValues[cx]) == (grid.YValues[cy + 1] > grid.YValues[cy]);
                triangle.Side = rising ? turn : -turn;
                triangle.HasPlane = DepthPlaneThrough(DepthPointOf(a), DepthPointOf(b), DepthPointOf(c), triangle.Plane);
            }
        }
    }
}

// The triangles' areas on the raster filled into the front buffer back to front.
template <class TIndex>
void THiddenLineDrawing::CoverCells(const TSurfaceGrid& grid, const TRaster& image, TFrontBufferOf<TIndex>& front) const
{
    front.Resize(image.Width(), image.Height());
    const int cellRows = std::max(grid.CountY() - 1, 0);
    const int cellColumns = std::max(grid.SampledCurves - 1, 0);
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
        for (int ky = 0; ky < cellRows; ++ky) {
            const int cy = yUp ? ky : cellRows - 1 - ky;
            // Triangle 0 lies on the side of the diagonal toward (x + 1, y); it is the nearer one
            // when d points to that side too.
            const long double runX = static_cast<long double>(grid.XValues[cx + 1]) - grid.XValues[cx];
            const long double runY = static_cast<long double>(grid.YValues[cy + 1]) - grid.YValues[cy];
            const bool firstNearer = SignOf(runX * view_.Y - runY * view_.X) == SignOf(-runY * runX);
            const std::int32_t cell = 2 * (cx * cellRows + cy);
            for (const std::int32_t index : {cell + (firstNearer ? 1 : 0), cell + (firstNearer ? 0 : 1)}) {
                const TCellTriangle& triangle = triangles_[index];
                if (!triangle.HasPlane) continue;
                front.Cover(DepthPointOf(points_[triangle.Corner[0]]), DepthPointOf(points_[triangle.Corner[1]]),
                            DepthPointOf(points_[triangle.Corner[2]]), index);
            }
        }
    }
}

// The side that the surface shows beside an edge (below 0 the underside, else the top): that of
// its own triangles when they agree. When they show opposite sides the surface folds over at the
// edge, both lying on the same side of it on the drawing plane, and the one in front there is
// seen. An edge with no triangle that shows a side (a single sampled curve, or triangles seen
// edge-on) takes the side a level plane shows.
int THiddenLineDrawing::EdgeSide(int from, int to, std::int32_t ownA, std::int32_t ownB) const
{
    const int sideA = ownA == TFrontBuffer::NoTriangle ? 0 : triangles_[ownA].Side;
    const int sideB = ownB == TFrontBuffer::NoTriangle ? 0 : triangles_[ownB].Side;
    int side = sideA != 0 ? sideA : sideB != 0 ? sideB : levelSide_;
    if (sideA != 0 && sideB != 0 && sideA != sideB) {
        // Whether B's plane lies in front of A's at A's third corner, times B's turn on the
        // drawing plane: (depth of B's plane at that corner - the corner's depth) * turnB.
        const TLandedPoint& e0 = points_[from];
        const TLandedPoint& e1 = points_[to];
        const TLandedPoint& a = points_[ThirdCorner(triangles_[ownA], from, to)];
        const TLandedPoint& b = points_[ThirdCorner(triangles_[ownB], from, to)];
        const long double turnB = Cross(e0.Plane, e1.Plane, b.Plane);
        const long double planeDepth = Cross(e0.Plane, a.Plane, b.Plane) * (e1.Depth - e0.Depth) +
                                       Cross(e0.Plane, e1.Plane, a.Plane) * (b.Depth - e0.Depth);
        const long double difference = planeDepth - turnB * (a.Depth - e0.Depth);
        const bool bInFront = turnB > 0.0L ? difference > 0.0L : difference < 0.0L;
        side = bInFront ? sideB : sideA;
    }
    return side;
}

}  // namespace surfplot
