#pragma once
// Which parts of the box's edges the surface hides: the triangles of every cell with four defined
// corners are covered into a front buffer, back to front, and each pixel of an edge, walked as
// DrawLine walks it, is judged against the triangle in front there (view/EdgeJudge.h).

#include <cstdint>
#include <vector>

#include "view/AxesBox.h"
#include "view/FrontBuffer.h"
#include "view/PixelMapping.h"
#include "view/SurfaceTriangles.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// A piece of a line in the picture's frame.
struct TFrameSegment {
    TVectorPoint From;
    TVectorPoint To;
};

// Keeps its buffers from one picture to the next: a grid and a raster of the same sizes take no
// memory.
class TBoxEdgeHiding {
public:
    // Covers the triangles of the grid's sampled cells as the projection and mapping put them on a
    // width x height raster; the box (which holds every point) scales the depths.
    void SetUp(const TSurfaceGrid& grid, const TProjection& projection, const TPixelMapping& mapping, int width,
               int height, const TAxesBox& box);
    // Appends the seen pieces of the segment from a to b of the box's surface, on the raster only.
    void AppendSeenPieces(const TSurfacePoint& a, const TSurfacePoint& b, std::vector<TFrameSegment>& pieces) const;

private:
    TDepthPoint OnRaster(const TSurfacePoint& point) const;

    TProjection projection_;
    TPixelMapping mapping_;
    int width_ = 0;
    int height_ = 0;
    TVector3 towardViewer_;
    long double depthScale_ = 1.0L;
    std::vector<TPlanePoint> planes_;
    std::vector<TDepthPoint> points_;
    std::vector<std::uint8_t> columnsNear_;
    std::vector<std::uint8_t> cellsNear_;
    TSurfaceTriangles triangles_;
    TFrontBuffer front_;
};

}  // namespace surfplot
