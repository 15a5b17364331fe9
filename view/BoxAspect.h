#pragma once
// The box aspect: each axis scaled on its own so that the surface stands in a box of 4:4:3, as
// the plotting programs of the sciences draw it, whatever the units of x, y and z.

#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"
#include "view/TurnedView.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The scales that draw the grid's rectangle square, each side as long as its longer side is in
// equal units, and its sampled heights (clamped into `heights`) three quarters of that side: z's
// scale is HeightScaleToFit's factor. An axis with no range, or with no finite one, keeps 1.
TAxisScales BoxAspectScales(const TSurfaceGrid& grid, const THeightRange& heights = {});

// Each of `scales` divided by the same axis's scale of `by`.
TAxisScales ScalesRelativeTo(const TAxisScales& scales, const TAxisScales& by);

}  // namespace surfplot
