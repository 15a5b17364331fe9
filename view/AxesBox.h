#pragma once
// The box around a surface on the picture: its corners where the picture's projection and window
// put them, and for each axis the edges of the box's outline that can carry its ticks, the side
// away from the box outward.

#include <array>
#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"
#include "view/PixelMapping.h"
#include "view/Vector3.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The box of a surface, by axis (0 x, 1 y, 2 z): x and y span the grid's values, z the lowest to
// the highest defined value of the sampled part. Flat when z has one value.
struct TAxesBox {
    std::array<double, 3> Low{};
    std::array<double, 3> High{};
};

// False when the grid holds no defined value, or no finite one. The heights are clamped into
// `heights`: the box spans what the picture draws of a surface cut to them.
bool AxesBoxOf(const TSurfaceGrid& grid, const THeightRange& heights, TAxesBox& box);

// Corner k of the box: bit 0 of k chooses the high x, bit 1 the high y, bit 2 the high z.
TSurfacePoint CornerOf(const TAxesBox& box, int corner);

// The corners of the box farthest from the viewer (more than one where a face is seen edge-on;
// all when the projection collapses space): only the box's edges at them can lie behind a
// surface inside the box.
std::array<bool, 8> FarthestCorners(const TAxesBox& box, const TVector3& towardViewer);

// An edge of the box along `Axis`, from the corner at its low value to the one at its high value.
struct TBoxEdge {
    int Axis = 0;
    int Low = 0;
    int High = 0;
};

// The twelve edges, four along each axis.
std::array<TBoxEdge, 12> BoxEdges();

// Where the box lands on the picture's frame (unrounded; pixel (c, r)'s centre is
// (c + 0.5, r + 0.5)).
struct TBoxOnPicture {
    std::array<TVectorPoint, 8> Corners;
    TVectorPoint Centre;
};

// Projects and maps the corners without raising a fault: false when one lands beyond the doubles.
bool BoxOnPicture(const TAxesBox& box, const TProjection& projection, const TPixelMapping& mapping,
                  TBoxOnPicture& onPicture);

// An edge of the box's outline that can carry an axis's ticks, with the unit direction from the
// box outward across it, ranked by Preference (greater first).
struct TTickEdge {
    TBoxEdge Edge;
    TVectorPoint Outward;
    double Preference = 0.0;
};

// The outline edges along `axis` on a picture of `size`, best first: for x and y, those whose
// outside faces down and that lie nearer the viewer; for z, the most upright, left before right.
// Edges mostly off the picture come last. None when the axis's edges collapse to points.
std::vector<TTickEdge> TickEdgesAlong(int axis, const TAxesBox& box, const TBoxOnPicture& onPicture,
                                      const TVector3& towardViewer, TPictureSize size);

// The part of the segment from a to b inside the rectangle [left, right] x [top, bottom], as the
// fractions t0 <= t1 of the way from a: false when none of it is.
bool ClipSegment(TVectorPoint a, TVectorPoint b, double left, double top, double right, double bottom, double& t0,
                 double& t1);

}  // namespace surfplot
