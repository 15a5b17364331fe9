#pragma once
// Views a person asks for by what they want to see rather than by the six projection numbers: seen
// from an azimuth and an elevation, heights scaled, the 2-D scale fitted to what is drawn. Each
// result is formed in extended precision and rounded once to the doubles the panel's fields show.

#include <algorithm>
#include <cmath>
#include <optional>

#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The extent of some points of the drawing plane, in extended precision: empty until one is added.
struct TPlaneBounds {
    long double MinU = INFINITY, MaxU = -INFINITY, MinV = INFINITY, MaxV = -INFINITY;

    void Add(TPlanePoint point)
    {
        MinU = std::min<long double>(MinU, point.U);
        MaxU = std::max<long double>(MaxU, point.U);
        MinV = std::min<long double>(MinV, point.V);
        MaxV = std::max<long double>(MaxV, point.V);
    }
    bool Empty() const { return !(MinU <= MaxU); }
};

// The parallel projection seen from azimuth `azimuth` and elevation `elevation` (degrees): with a
// and e in radians, i' = (-sin a, -sin e cos a), j' = (cos a, -sin e sin a), k' = (0, cos e).
// Whole multiples of 90 degrees give sines and cosines of exactly 0 and 1, so (0, 0) looks along
// -x with y to the right and z up, and (0, 90) straight down. A zero is always +0.
TProjection ProjectionSeenFrom(long double azimuth, long double elevation);

// The factor that makes the sampled heights span three quarters of the larger of the x and y
// ranges: 0.75 max(x range, y range) / z range of the sampled values; 1 when the z range is 0, not
// finite, or nothing is sampled. The z range is that of the heights clamped into `heights`: what
// a picture cut to them spans.
long double HeightScaleToFit(const TSurfaceGrid& grid, const THeightRange& heights = {});

// k' multiplied by `factor`. A product beyond the double range raises the overflow fault.
TProjection ScaledHeights(const TProjection& projection, long double factor);

// The 2-D scale that shows every sampled grid point under the projection on a width x height
// picture: their extent, grown on each side by 5 % of itself in that direction, spans the pixel
// centres from the first column to the last, or from the first row to the last, in the direction
// that needs the longer unit, and lies in the middle of the other with a unit as long across as
// up. The margins are thus alike on all sides: no point falls in an edge pixel from 16 pixels on.
// A direction with no extent takes the other's unit; none when both have none or nothing is
// sampled. A projected point or an edge beyond the double range raises the overflow fault. Each
// point is taken with its height clamped into `heights`: the box of those holds every crossing
// point of a picture cut to them, each lying between two clamped grid points.
std::optional<TWorldWindow> WindowFitting(const TSurfaceGrid& grid, const TProjection& projection, int width,
                                          int height, const THeightRange& heights = {});

// WindowFitting's window for points of the drawing plane that `bounds` holds: the same margins
// and the same unit across as up; none when the bounds are empty or a single point.
// Where the defined sampled points land on the drawing plane under the projection, their heights
// clamped into `heights` (which bounds every crossing point of a cut segment too). A projected
// point beyond the double range raises the overflow fault.
TPlaneBounds SampledBounds(const TSurfaceGrid& grid, const TProjection& projection, const THeightRange& heights = {});

std::optional<TWorldWindow> WindowFittingBounds(const TPlaneBounds& bounds, int width, int height);

}  // namespace surfplot
