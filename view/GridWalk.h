#pragma once
// The curves of a sampled surface in the order the sweep draws them: a curve along y for each
// sampled x value, then, once every x value is sampled, a curve along x for each y value. Whatever
// draws them (the raster's wireframe, a vector picture) is a segment sink (DrawCurve.h), so that
// every drawing projects and maps the same points in the same order and meets a fault at the same
// place.

#include <cstddef>
#include <vector>

#include "view/CutCurve.h"
#include "view/DrawCurve.h"
#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"
#include "view/View3D.h"

namespace surfplot {

// Each grid point is projected and mapped once, by the curve along y through it; the curves along
// x join the points kept then. An undefined point (TSurfaceGrid::Defined) is never projected, and
// a segment with an undefined end is left out (the sink's Gap). TPoint is the sink's mapped point.
// What the walk kept stays for whoever draws the same points with the same projection and mapping
// next. With holes, or a height range that cuts (CutAt), a curve is walked by WalkCutCurve: each
// segment cut to the range, a point beyond it never projected, nor kept.
template <class TPoint>
class TGridWalk {
public:
    // The heights every later curve is cut to, until changed; the default range cuts nothing.
    void CutAt(const THeightRange& range) { range_ = range; }

    // Makes room for the mapped grid points: once per grid, not per curve or per drawing.
    void Prepare(const TSurfaceGrid& grid)
    {
        planes_.resize(grid.PointCount());
        points_.resize(planes_.size());
        keptCurves_ = NoneKept;
    }

    // The curve along y at XValues[ix].
    template <class TSink>
    void CurveAlongY(const TSurfaceGrid& grid, int ix, const TView3D& view, TSink& sink)
    {
        // The points are kept curve after curve from the first, all landed alike; a curve out of
        // that order spoils them until the first is walked again.
        if (ix == 0) {
            keptWith_ = TLanding::Of(view);
            keptCurves_ = 0;
        }
        const bool inOrder = ix == keptCurves_ && TLanding::Of(view) == keptWith_;
        if (!inOrder) keptCurves_ = NoneKept;
        const auto pointAt = [&](int iy) { return grid.PointAt(ix, iy); };
        const auto keepPoint = [&](int iy, TPlanePoint plane, const TPoint& point) {
            const std::size_t k = grid.IndexOf(ix, iy);
            planes_[k] = plane;
            points_[k] = point;
        };
        bool keptAll = true;
        if (range_.Cuts() || grid.UndefinedPoints != 0) {
            const auto defined = [&](int iy) { return grid.Defined(grid.IndexOf(ix, iy)); };
            keptAll = WalkCutCurve(view, grid.CountY(), pointAt, defined, keepPoint, range_, sink);
        } else {
            WalkCurve(view, grid.CountY(), pointAt, keepPoint, sink);
        }
        // A fault ends the walk part way through the curve: it is not counted. Nor is a curve
        // with a defined point beyond the range, which is not kept.
        if (inOrder && keptAll) keptCurves_ = ix + 1;
        else keptCurves_ = NoneKept;
    }

    // The curve along x at YValues[iy]. Every curve along y has been walked before it with the same
    // projection and mapping.
    template <class TSink>
    void CurveAlongX(const TSurfaceGrid& grid, int iy, const TView3D& view, TSink& sink)
    {
        // With a single y value the curves along y had no segment and mapped nothing: this curve
        // maps its points itself.
        if (grid.CountY() < 2) {
            const auto pointAt = [&](int ix) { return grid.PointAt(ix, iy); };
            const auto keepNothing = [](int, TPlanePoint, const TPoint&) {};
            if (range_.Cuts() || grid.UndefinedPoints != 0) {
                const auto defined = [&](int ix) { return grid.Defined(grid.IndexOf(ix, iy)); };
                WalkCutCurve(view, grid.CountX(), pointAt, defined, keepNothing, range_, sink);
            } else {
                WalkCurve(view, grid.CountX(), pointAt, keepNothing, sink);
            }
            return;
        }
        if (grid.CountX() < 2) return;
        if (range_.Cuts()) {
            CutCurveAlongX(grid, iy, view, sink);
            return;
        }
        for (int ix = 1; ix < grid.CountX(); ++ix) {
            const std::size_t from = grid.IndexOf(ix - 1, iy);
            const std::size_t to = grid.IndexOf(ix, iy);
            if (grid.UndefinedPoints != 0 && !(grid.Defined(from) && grid.Defined(to))) {
                sink.Gap();
                continue;
            }
            sink.Segment(points_[from], points_[to]);
        }
        sink.EndCurve();
    }

    // Every curve that the grid's sampling reached, in the sweep's order.
    template <class TSink>
    void Curves(const TSurfaceGrid& grid, const TView3D& view, TSink& sink)
    {
        Prepare(grid);
        for (int ix = 0; ix < grid.SampledCurves; ++ix) CurveAlongY(grid, ix, view, sink);
        if (!grid.Complete()) return;
        for (int iy = 0; iy < grid.CountY(); ++iy) CurveAlongX(grid, iy, view, sink);
    }

    // Where the points of the curves along y walked so far landed, by their index in the grid
    // (TSurfaceGrid::IndexOf): on the drawing plane, and mapped.
    const std::vector<TPlanePoint>& Planes() const { return planes_; }
    const std::vector<TPoint>& Points() const { return points_; }
    // Whether those are the points of every sampled curve along y of the grid, kept from the
    // first curve on with the view's projection and mapping: a drawing of the grid can take them.
    bool Holds(const TSurfaceGrid& grid, const TView3D& view) const
    {
        return grid.CountY() >= 2 && planes_.size() == grid.PointCount() &&
               keptCurves_ >= grid.SampledCurves && TLanding::Of(view) == keptWith_;
    }

private:
    // CurveAlongX with a range that cuts: the kept points of the ends within it.
    template <class TSink>
    void CutCurveAlongX(const TSurfaceGrid& grid, int iy, const TView3D& view, TSink& sink)
    {
        for (int ix = 1; ix < grid.CountX(); ++ix) {
            const std::size_t from = grid.IndexOf(ix - 1, iy);
            const std::size_t to = grid.IndexOf(ix, iy);
            if (!(grid.Defined(from) && grid.Defined(to))) {
                sink.Gap();
                continue;
            }
            HandCutSegment(view, grid.PointAt(ix - 1, iy), points_[from], grid.PointAt(ix, iy), points_[to], range_,
                           sink);
        }
        sink.EndCurve();
    }

    // How points land on the raster: the projection and the pixel mapping.
    struct TLanding {
        TProjection Projection;
        TPixelMapping Mapping;

        static TLanding Of(const TView3D& view) { return {view.Projection, view.Mapping()}; }
        friend bool operator==(const TLanding&, const TLanding&) = default;
    };

    std::vector<TPlanePoint> planes_;
    std::vector<TPoint> points_;
    // The curves along y from XValues[0] whose points are kept, and how they landed.
    static constexpr int NoneKept = -1;
    int keptCurves_ = NoneKept;
    TLanding keptWith_;
    THeightRange range_;
};

}  // namespace surfplot
