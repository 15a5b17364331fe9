#include "view/BoxAspect.h"

#include <algorithm>
#include <cmath>

#include "numeric/Extended.h"
#include "view/ChosenView.h"

namespace surfplot {

namespace {

// max - min of the values, in extended precision; 0 for none.
long double RangeOf(const std::vector<double>& values)
{
    if (values.empty()) return 0.0L;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return static_cast<long double>(*high) - *low;
}

// `side` / `range`, or 1 where that is no usable scale.
long double SideOver(long double side, long double range)
{
    const long double scale = side / range;
    return range > 0.0L && std::isfinite(scale) && scale > 0.0L ? scale : 1.0L;
}

double Scaled(double component, long double scale) { return StoreReal(component * scale) + 0.0; }

}  // namespace

TAxisScales BoxAspectScales(const TSurfaceGrid& grid, const THeightRange& heights)
{
    const long double xRange = RangeOf(grid.XValues);
    const long double yRange = RangeOf(grid.YValues);
    const long double side = std::max(xRange, yRange);
    if (!std::isfinite(side)) return UnitAxisScales;
    return {SideOver(side, xRange), SideOver(side, yRange), HeightScaleToFit(grid, heights)};
}

TProjection ScaledAxes(const TProjection& projection, const TAxisScales& scales)
{
    const auto& [x, y, z] = scales;
    TProjection scaled;
    scaled.ProjI1 = Scaled(projection.ProjI1, x);
    scaled.ProjI2 = Scaled(projection.ProjI2, x);
    scaled.ProjJ1 = Scaled(projection.ProjJ1, y);
    scaled.ProjJ2 = Scaled(projection.ProjJ2, y);
    scaled.ProjK1 = Scaled(projection.ProjK1, z);
    scaled.ProjK2 = Scaled(projection.ProjK2, z);
    return scaled;
}

TAxisScales ScalesRelativeTo(const TAxisScales& scales, const TAxisScales& by)
{
    return {scales[0] / by[0], scales[1] / by[1], scales[2] / by[2]};
}

}  // namespace surfplot
