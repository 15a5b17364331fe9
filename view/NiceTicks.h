#pragma once
// Nice tick values for one axis, chosen by the extended Wilkinson method (Talbot, Lin and
// Hanrahan, "An Extension of Wilkinson's Algorithm for Positioning Tick Labels on Axes", 2010),
// restricted to ticks inside the axis's range, and their texts. See docs/axes.md.

#include <cstdint>
#include <string>
#include <vector>

namespace surfplot {

// A tick step: Mantissa / 10 times ten to the Exponent, Mantissa one of 10, 20, 25 and 50.
struct TTickStep {
    int Mantissa = 10;
    int Exponent = 0;

    // The step as a number, in extended precision.
    long double Value() const;
};

// The ticks of a step within a range: the multiples First to Last of the step.
struct TTickRun {
    TTickStep Step;
    std::int64_t First = 0;
    std::int64_t Last = -1;
    // How the method rates the run: greater is better.
    double Score = 0.0;

    int Count() const { return static_cast<int>(Last - First + 1); }
    double ValueAt(int k) const;
};

// The runs of every nice step with from 1 to `maxCount` ticks inside [lower, upper] (either
// order), best first, rated for a wish of about `targetCount` ticks. None for a range that is
// empty, not finite or too wide for a double.
std::vector<TTickRun> RankedTickRuns(double lower, double upper, double targetCount, int maxCount);

// The texts of a run's ticks: the full value with the fewest decimals that tell neighbouring ticks
// apart, '.' as the decimal point, '-' for minus, no trailing zeros and never "-0"; written with an
// exponent ("1.5e-05", "2e+07") only when the largest tick lies beyond 1e6 or below 1e-4 in
// magnitude.
std::vector<std::string> TickTexts(const TTickRun& run);

}  // namespace surfplot
