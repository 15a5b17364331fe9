/*
 * Each drawing wraps the view and colour in a fresh raster sink and passes it to the one shared
 * grid walker, which traces the curves and sends their pixels to that sink in that colour.
 */
#include "view/Wireframe.h"

#include "view/DrawCurve.h"

namespace surfplot {

void TWireframe::DrawCurveAlongY(const TSurfaceGrid& grid, int ix, TView3D& view, TColor colour)
{
    TRasterSink raster(view, colour);
    walk_.CurveAlongY(grid, ix, view, raster);
}

void TWireframe::DrawCurveAlongX(const TSurfaceGrid& grid, int iy, TView3D& view, TColor colour)
{
    TRasterSink raster(view, colour);
    walk_.CurveAlongX(grid, iy, view, raster);
}

void TWireframe::DrawCurves(const TSurfaceGrid& grid, TView3D& view, TColor colour)
{
    TRasterSink raster(view, colour);
    walk_.Curves(grid, view, raster);
}

}  // namespace surfplot
