#include "surface/SurfaceGrid.h"

#include <cmath>

#include "numeric/Extended.h"

namespace surfplot {

double GridStep(double lower, double upper)
{
    constexpr long double GridFraction = 0.025L;
    return StoreReal((static_cast<long double>(upper) - lower) * GridFraction);
}

TGridAxis WalkGridAxis(double lower, double upper)
{
    TGridAxis axis;
    // Room for the longest axis at once: one allocation, whatever the range.
    axis.Values.reserve(PolylineCapacity + 1);
    const double step = GridStep(lower, upper);
    double value = lower;
    do {
        if (static_cast<int>(axis.Values.size()) == PolylineCapacity) {
            axis.TooLong = true;
            break;
        }
        axis.Values.push_back(value);
        value = static_cast<double>(static_cast<long double>(value) + step);
        if (!std::isfinite(value)) {
            axis.OverflowsAfterLast = true;
            break;
        }
    } while (!(value > upper));
    return axis;
}

void TSurfaceGrid::Reset(const std::vector<double>& xValues, const std::vector<double>& yValues)
{
    XValues = xValues;
    YValues = yValues;
    ZValues.resize(PointCount());
    SampledCurves = 0;
    EndsAfterCurvesAlongY = false;
}

}  // namespace surfplot
