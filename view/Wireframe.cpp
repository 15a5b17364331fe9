#include "view/Wireframe.h"

#include "view/DrawCurve.h"

namespace surfplot {

void TWireframe::Prepare(const TSurfaceGrid& grid) { pixels_.resize(grid.XValues.size() * grid.YValues.size()); }

void TWireframe::DrawCurveAlongY(const TSurfaceGrid& grid, int ix, TView3D& view, TColor colour)
{
    DrawCurve(
        view, grid.CountY(), [&](int iy) { return grid.PointAt(ix, iy); },
        [&](int iy, TPixelPoint pixel) { PixelAt(grid, ix, iy) = pixel; }, colour);
}

void TWireframe::DrawCurveAlongX(const TSurfaceGrid& grid, int iy, TView3D& view, TColor colour)
{
    // With a single y value the curves along y had no segment and mapped nothing: this curve maps
    // its points itself.
    if (grid.CountY() < 2) {
        DrawCurve(view, grid.CountX(), [&](int ix) { return grid.PointAt(ix, iy); }, [](int, TPixelPoint) {}, colour);
        return;
    }
    for (int ix = 1; ix < grid.CountX(); ++ix) view.DrawLine(PixelAt(grid, ix - 1, iy), PixelAt(grid, ix, iy), colour);
}

void TWireframe::DrawCurves(const TSurfaceGrid& grid, TView3D& view, TColor colour)
{
    Prepare(grid);
    for (int ix = 0; ix < grid.SampledCurves; ++ix) DrawCurveAlongY(grid, ix, view, colour);
    if (!grid.Complete()) return;
    for (int iy = 0; iy < grid.CountY(); ++iy) DrawCurveAlongX(grid, iy, view, colour);
}

}  // namespace surfplot
