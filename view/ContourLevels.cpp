#include "view/ContourLevels.h"

#include <cmath>
#include <cstdlib>

namespace surfplot {

namespace {

// How many multiples of `step` lie strictly between low and high, and the first of them.
struct TMultiples {
    long double First = 0.0L;
    long double Count = 0.0L;
};

TMultiples MultiplesInside(long double low, long double high, long double step)
{
    const long double first = std::floor(low / step) + 1.0L;
    const long double last = std::ceil(high / step) - 1.0L;
    return {first, last >= first ? last - first + 1.0L : 0.0L};
}

}  // namespace

TDrawnHeights DrawnHeightsOf(const TSurfaceGrid& grid)
{
    TDrawnHeights heights;
    const std::size_t sampled = static_cast<std::size_t>(grid.SampledCurves) * grid.YValues.size();
    for (std::size_t k = 0; k < sampled; ++k) {
        const double z = grid.ZValues[k];
        if (std::isnan(z)) continue;
        if (!heights.Any || z < heights.Low) heights.Low = z;
        if (!heights.Any || z > heights.High) heights.High = z;
        heights.Any = true;
    }
    return heights;
}

void NiceLevelsInside(double low, double high, int count, std::vector<double>& levels)
{
    levels.clear();
    if (count < 1 || !std::isfinite(low) || !std::isfinite(high) || !(low < high)) return;
    const long double range = static_cast<long double>(high) - low;
    // The powers of ten from well below the range's step to above the range: every count from 1
    // to MaxContourLevels is met between them.
    const int top = static_cast<int>(std::ceil(std::log10(range))) + 1;
    constexpr long double Mantissas[] = {1.0L, 2.0L, 2.5L, 5.0L};
    long double bestStep = 0.0L;
    TMultiples best;
    long double bestMiss = 0.0L;
    for (int power = top; power >= top - 6; --power) {
        for (int m = 3; m >= 0; --m) {
            const long double step = Mantissas[m] * std::pow(10.0L, power);
            if (step == 0.0L || !std::isfinite(step)) continue;
            const TMultiples multiples = MultiplesInside(low, high, step);
            if (multiples.Count > MaxContourLevels) continue;
            const long double miss = std::fabs(multiples.Count - count);
            // Steps come coarse to fine: a finer step must come strictly nearer.
            if (bestStep == 0.0L || miss < bestMiss) {
                bestStep = step;
                best = multiples;
                bestMiss = miss;
            }
        }
    }
    for (long double k = 0; k < best.Count; ++k) {
        const double level = static_cast<double>((best.First + k) * bestStep);
        // Rounding to a double may carry a level onto a bound: it is no longer inside.
        if (low < level && level < high) levels.push_back(level);
    }
}

void ContourLevelsOf(const TContourOptions& options, const TSurfaceGrid& grid, std::vector<double>& levels,
                     const THeightRange& range)
{
    levels.clear();
    if (!options.Values.empty()) {
        for (const double value : options.Values) {
            if (range.Holds(value)) levels.push_back(value);
        }
        return;
    }
    const TDrawnHeights heights = DrawnHeightsOf(grid);
    if (heights.Any) NiceLevelsInside(range.Clamped(heights.Low), range.Clamped(heights.High), options.Count, levels);
}

}  // namespace surfplot
