/*
 * Finds axis scales so that x and y span one common side, the longer of their two ranges, while z
 * takes HeightScaleToFit's factor. For example, ranges of 10 and 4 give side 10 and scales 1 and
 * 2.5.
 */
#include "view/BoxAspect.h"

#include <algorithm>
#include <cmath>

#include "view/ChosenView.h"

namespace surfplot {

namespace {

// max - min of the values, in extended precision; 0 for none.
long double RangeOf(const std::vector<double>& values)
{
    if (values.empty()) return 0.0L;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // The difference is taken in long double, so two extreme doubles yield a wider range instead
    // of overflowing.
    return static_cast<long double>(*high) - *low;
}

// `side` / `range`, or 1 where that is no usable scale.
long double SideOver(long double side, long double range)
{
    const long double scale = side / range;
    // A zero range gives an infinite or NaN quotient, so the range is tested first and the scale
    // falls back to 1.
    return range > 0.0L && std::isfinite(scale) && scale > 0.0L ? scale : 1.0L;
}

}  // namespace

TAxisScales BoxAspectScales(const TSurfaceGrid& grid, const THeightRange& heights)
{
    const long double xRange = RangeOf(grid.XValues);
    const long double yRange = RangeOf(grid.YValues);
    const long double side = std::max(xRange, yRange);
    // A NaN or infinite grid value makes the side non-finite, and all three axes then take
    // UnitAxisScales.
    if (!std::isfinite(side)) return UnitAxisScales;
    return {SideOver(side, xRange), SideOver(side, yRange), HeightScaleToFit(grid, heights)};
}

TAxisScales ScalesRelativeTo(const TAxisScales& scales, const TAxisScales& by)
{
    return {scales[0] / by[0], scales[1] / by[1], scales[2] / by[2]};
}

}  // namespace surfplot
