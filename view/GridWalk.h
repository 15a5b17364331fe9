#pragma once
// The curves of a sampled surface in the order the sweep draws them: a curve along y for each
// sampled x value, then, once every x value is sampled, a curve along x for each y value. Whatever
// draws them (the raster's wireframe, a vector picture) is a segment sink (DrawCurve.h), so that
// every drawing projects and maps the same points in the same order and meets a fault at the same
// place.

#include <cstddef>
#include <vector>

#include "view/DrawCurve.h"
#include "view/SurfaceGrid.h"
#include "view/View3D.h"

namespace surfplot {

// Each grid point is projected and mapped once, by the curve along y through it; the curves along
// x join the points kept then. TPoint is the sink's mapped point.
template <class TPoint>
class TGridWalk {
public:
    // Makes room for the mapped grid points: once per grid, not per curve or per drawing.
    void Prepare(const TSurfaceGrid& grid) { points_.resize(grid.XValues.size() * grid.YValues.size()); }

    // The curve along y at XValues[ix].
    template <class TSink>
    void CurveAlongY(const TSurfaceGrid& grid, int ix, const TView3D& view, TSink& sink)
    {
        WalkCurve(
            view, grid.CountY(), [&](int iy) { return grid.PointAt(ix, iy); },
            [&](int iy, const TPoint& point) { PointAt(grid, ix, iy) = point; }, sink);
    }

    // The curve along x at YValues[iy]. Every curve along y has been walked before it with the same
    // projection and mapping.
    template <class TSink>
    void CurveAlongX(const TSurfaceGrid& grid, int iy, const TView3D& view, TSink& sink)
    {
        // With a single y value the curves along y had no segment and mapped nothing: this curve
        // maps its points itself.
        if (grid.CountY() < 2) {
            WalkCurve(
                view, grid.CountX(), [&](int ix) { return grid.PointAt(ix, iy); }, [](int, const TPoint&) {}, sink);
            return;
        }
        if (grid.CountX() < 2) return;
        for (int ix = 1; ix < grid.CountX(); ++ix) sink.Segment(PointAt(grid, ix - 1, iy), PointAt(grid, ix, iy));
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

private:
    TPoint& PointAt(const TSurfaceGrid& grid, int ix, int iy)
    {
        return points_[static_cast<std::size_t>(ix) * grid.YValues.size() + iy];
    }

    std::vector<TPoint> points_;
};

}  // namespace surfplot
