#pragma once
// The surface drawn from its grid onto the raster as the sweep draws it: a curve along y for each
// sampled x value, then, once every x value is sampled, a curve along x for each y value.

#include "view/GridWalk.h"
#include "view/HeightRange.h"
#include "surface/SurfaceGrid.h"
#include "view/View3D.h"

namespace surfplot {

// Each grid point is projected and mapped once, by the curve along y through it; the curves along
// x join the pixels kept then.
class TWireframe {
public:
    // Makes room for the pixels of the grid's points: once per grid, not per curve or per drawing.
    void Prepare(const TSurfaceGrid& grid) { walk_.Prepare(grid); }
    // The heights every later curve is cut to, until changed (TGridWalk::CutAt); the default range
    // cuts nothing.
    void CutAt(const THeightRange& range) { walk_.CutAt(range); }
    // The curve along y at XValues[ix].
    void DrawCurveAlongY(const TSurfaceGrid& grid, int ix, TView3D& view, TColor colour);
    // The curve along x at YValues[iy]. Every curve along y has been drawn before it with the same
    // projection and mapping.
    void DrawCurveAlongX(const TSurfaceGrid& grid, int iy, TView3D& view, TColor colour);
    // Every curve that the grid's sampling reached, in the sweep's order.
    void DrawCurves(const TSurfaceGrid& grid, TView3D& view, TColor colour);

    // Where the grid's points landed when their curves along y were last drawn, by their index in
    // the grid: on the drawing plane, and their pixels.
    const std::vector<TPlanePoint>& Planes() const { return walk_.Planes(); }
    const std::vector<TPixelPoint>& Pixels() const { return walk_.Points(); }
    // Whether those are where every sampled point of the grid lands on the view.
    bool Holds(const TSurfaceGrid& grid, const TView3D& view) const { return walk_.Holds(grid, view); }

private:
    TGridWalk<TPixelPoint> walk_;
};

}  // namespace surfplot
