#pragma once
// The box aspect: each axis scaled on its own so that the surface stands in a box of 4:4:3, as
// the plotting programs of the sciences draw it, whatever the units of x, y and z.

#include <array>

#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// A scale for each of x, y and z.
using TAxisScales = std::array<long double, 3>;

inline constexpr TAxisScales UnitAxisScales{1.0L, 1.0L, 1.0L};

// The scales that draw the grid's rectangle square, each side as long as its longer side is in
// equal units, and its sampled heights (clamped into `heights`) three quarters of that side: z's
// scale is HeightScaleToFit's factor. An axis with no range, or with no finite one, keeps 1.
TAxisScales BoxAspectScales(const TSurfaceGrid& grid, const THeightRange& heights = {});

// i', j' and k' each multiplied by its axis's scale and rounded once, a zero +0: the same bits as
// ProjectionOf gives for a turned view with those scales. A product beyond the double range
// raises the overflow fault.
TProjection ScaledAxes(const TProjection& projection, const TAxisScales& scales);

// Each of `scales` divided by the same axis's scale of `by`.
TAxisScales ScalesRelativeTo(const TAxisScales& scales, const TAxisScales& by);

}  // namespace surfplot
