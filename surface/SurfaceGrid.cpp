#include "surface/SurfaceGrid.h"

#include <cmath>

#include "numeric/Extended.h"

namespace surfplot {

double GridStep(double lower, double upper)
{
    constexpr long double GridFraction = 0.025L;
    return StoreReal((static_cast<long double>(upper) - lower) * GridFraction);
}

namespace {

// The exact rule: every value formed from the bounds alone, so no error adds up.
TGridAxis DivideGridAxis(double lower, double upper, int steps)
{
    TGridAxis axis;
    if (lower == upper) {
        axis.TooLong = true;
        return axis;
    }
    axis.Values.reserve(steps + 1);
    const long double range = static_cast<long double>(upper) - lower;
    for (int k = 0; k < steps; ++k) axis.Values.push_back(StoreReal(lower + range * k / steps));
    axis.Values.push_back(upper);
    return axis;
}

// Whether the sum that ended the walk lies above the upper bound by less than a millionth of the
// step: rounding, not the step, carried it past, and the bound is the value the walk meant to reach.
bool PassedByRounding(double sum, double upper, double step)
{
    constexpr long double RoundingShare = 1e-6L;
    return static_cast<long double>(sum) - upper < std::fabs(static_cast<long double>(step)) * RoundingShare;
}

}  // namespace

TGridAxis WalkGridAxis(double lower, double upper, int steps)
{
    if (steps != DefaultGridSteps) return DivideGridAxis(lower, upper, steps);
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
    if (axis.TooLong || axis.OverflowsAfterLast || !PassedByRounding(value, upper, step)) return axis;
    if (static_cast<int>(axis.Values.size()) == PolylineCapacity) {
        axis.TooLong = true;
    } else {
        axis.Values.push_back(upper);
    }
    return axis;
}

void TSurfaceGrid::Reset(const std::vector<double>& xValues, const std::vector<double>& yValues)
{
    XValues = xValues;
    YValues = yValues;
    ZValues.resize(PointCount());
    SampledCurves = 0;
    EndsAfterCurvesAlongY = false;
    UndefinedPoints = 0;
}

}  // namespace surfplot
