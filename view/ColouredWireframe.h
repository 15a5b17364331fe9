#pragma once
// The wireframe drawn onto the raster with each segment coloured by its height: the same curves,
// points and pixels as TWireframe draws, in the same order, only the colours differ.

#include "surface/SurfaceGrid.h"
#include "view/GridWalk.h"
#include "view/HeightColours.h"
#include "view/View3D.h"

namespace surfplot {

// A mapped point that keeps its height, so that the segments joining it are coloured by it.
struct THeightPixel {
    TPixelPoint Pixel;
    double Z = 0.0;
};

// The raster as a segment sink (DrawCurve.h): each segment drawn in the colour of its heights.
class THeightRasterSink {
public:
    using TPoint = THeightPixel;

    THeightRasterSink(TView3D& view, const THeightColours& colours) : view_(view), colours_(colours) {}

    THeightPixel Map(TPlanePoint plane, const TSurfacePoint& point) const { return {view_.PixelOf(plane), point.Z}; }
    void Segment(const THeightPixel& from, const THeightPixel& to)
    {
        view_.DrawLine(from.Pixel, to.Pixel, colours_.Top(from.Z, to.Z));
    }
    void EndCurve() {}
    void Gap() {}

private:
    TView3D& view_;
    const THeightColours& colours_;
};

// Keeps the memory of its walk from one drawing to the next.
class TColouredWireframe {
public:
    // Every curve that the grid's sampling reached, in the sweep's order. A fault ends the drawing
    // where it arises, as it ends TWireframe's.
    void DrawCurves(const TSurfaceGrid& grid, TView3D& view, const THeightColours& colours)
    {
        THeightRasterSink sink(view, colours);
        walk_.Curves(grid, view, sink);
    }

    // From now on, each segment is cut to the heights (TGridWalk::CutAt).
    void CutAt(const THeightRange& heights) { walk_.CutAt(heights); }

private:
    TGridWalk<THeightPixel> walk_;
};

}  // namespace surfplot
