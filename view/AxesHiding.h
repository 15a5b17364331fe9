#pragma once
// Which parts of the box's edges the surface hides. For each edge, the triangles of the cells that
// reach its raster line are covered into a front buffer, back to front, and each pixel of the
// line, walked as DrawLine walks it, is judged against the triangle in front there
// (view/EdgeJudge.h). Only the surface within the picture's height range hides anything: what
// the range cuts away is not drawn, so it cannot stand in front of an edge.

#include <cstdint>
#include <vector>

#include "view/AxesBox.h"
#include "view/FrontBuffer.h"
#include "view/HeightRange.h"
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
    // Lands the grid's sampled points as the projection and mapping put them on a width x height
    // raster and finds where each cell with four defined corners reaches; the box (which holds
    // every point drawn) scales the depths. A cell with a corner beyond `heights` hides with its
    // part within the range only.
    void SetUp(const TSurfaceGrid& grid, const TProjection& projection, const TPixelMapping& mapping, int width,
               int height, const TAxesBox& box, const THeightRange& heights = {});
    // Appends the seen pieces of the segment from a to b of the box's surface, on the raster only.
    void AppendSeenPieces(const TSurfacePoint& a, const TSurfacePoint& b, std::vector<TFrameSegment>& pieces);

private:
    TDepthPoint OnRaster(const TSurfacePoint& point) const;
    // Covers, back to front, the triangles of the cells that reach the raster line from p to q,
    // within the box of its pixels.
    void CoverCellsAlong(TPixelPoint p, TPixelPoint q);

    TProjection projection_;
    TPixelMapping mapping_;
    int width_ = 0;
    int height_ = 0;
    TVector3 towardViewer_;
    long double depthScale_ = 1.0L;
    std::vector<TPlanePoint> planes_;
    std::vector<TDepthPoint> points_;
    // By cell number: the pixels its corners span; empty for a cell with an undefined corner.
    std::vector<TPixelBox> cellBoxes_;
    std::vector<std::uint8_t> columnsNear_;
    std::vector<std::uint8_t> cellsNear_;
    TSurfaceTriangles triangles_;
    TFrontBuffer front_;
    // The pixels of the edge being judged, in DrawLine's order, and whether each is seen.
    std::vector<TPixelPoint> walked_;
    std::vector<std::uint8_t> seen_;
};

}  // namespace surfplot
