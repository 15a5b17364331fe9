#include "view/NiceTicks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace surfplot {

namespace {

// The step mantissas (times ten) in the order of preference of the method: 1, 5, 2, 2.5.
constexpr std::array<int, 4> Mantissas{10, 50, 20, 25};

// The weights of simplicity, coverage and density, as in the paper; legibility (its fourth
// criterion, weight 0.05) is left to the caller, which offers only steps whose labels fit.
constexpr double SimplicityWeight = 0.25;
constexpr double CoverageWeight = 0.2;
constexpr double DensityWeight = 0.5;

// Ten to a whole power, in extended precision: exact up to 10^27.
long double PowerOfTen(int exponent) { return std::pow(10.0L, static_cast<long double>(exponent)); }

// n times the step's mantissa times ten to `exponent`, rounded once from an exact product or
// quotient where the power of ten is exact.
double Scaled(std::int64_t n, int mantissa, int exponent)
{
    const long double whole = static_cast<long double>(n) * mantissa;
    return static_cast<double>(exponent >= 0 ? whole * PowerOfTen(exponent) : whole / PowerOfTen(-exponent));
}

// The power of ten of a step's last significant digit.
int LastDigitExponent(const TTickStep& step) { return step.Mantissa == 25 ? step.Exponent - 1 : step.Exponent; }

// Rates a run as the extended Wilkinson method does, for ticks kept inside [lower, upper]:
// simplicity (the step's rank, and whether 0 is a tick), coverage (how much of the range the
// ticks span) and density (ticks against the wish).
double ScoreOf(const TTickRun& run, int mantissaRank, double lower, double upper, double targetCount)
{
    const bool hasZero = run.First <= 0 && run.Last >= 0;
    const double simplicity = (hasZero ? 1.0 : 0.0) - mantissaRank / static_cast<double>(Mantissas.size() - 1);
    const double range = upper - lower;
    const double below = (run.ValueAt(0) - lower) / (0.1 * range);
    const double above = (upper - run.ValueAt(run.Count() - 1)) / (0.1 * range);
    const double coverage = 1.0 - 0.5 * (below * below + above * above);
    const double count = run.Count();
    const double density = 2.0 - std::max(count / targetCount, targetCount / count);
    return SimplicityWeight * simplicity + CoverageWeight * coverage + DensityWeight * density;
}

// Drops the zeros at the end of a fraction, and its point when nothing is left after it.
std::string WithoutTrailingZeros(std::string digits)
{
    if (digits.find('.') == std::string::npos) return digits;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

std::string Printed(const char* format, int digits, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, digits, value);
    return text;
}

std::string FixedText(double value, int lastDigit)
{
    return WithoutTrailingZeros(Printed("%.*f", std::max(0, -lastDigit), value));
}

std::string ExponentText(double value, int lastDigit)
{
    const int leading = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const std::string printed = Printed("%.*e", std::clamp(leading - lastDigit, 0, 17), value);
    const std::size_t e = printed.find('e');
    return WithoutTrailingZeros(printed.substr(0, e)) + printed.substr(e);
}

}  // namespace

long double TTickStep::Value() const
{
    const long double mantissa = Mantissa / 10.0L;
    return Exponent >= 0 ? mantissa * PowerOfTen(Exponent) : mantissa / PowerOfTen(-Exponent);
}

double TTickRun::ValueAt(int k) const { return Scaled(First + k, Step.Mantissa, Step.Exponent - 1); }

std::vector<TTickRun> RankedTickRuns(double lower, double upper, double targetCount, int maxCount)
{
    std::vector<TTickRun> runs;
    runs.reserve(20);
    const double low = std::min(lower, upper);
    const double high = std::max(lower, upper);
    const double range = high - low;
    if (!(range > 0.0) || !std::isfinite(range) || maxCount < 1) return runs;
    const double wish = std::max(targetCount, 1.0);
    // Steps from about a thousandth of the range to ten times it: every step with a useful count.
    const int base = static_cast<int>(std::floor(std::log10(range)));
    for (int exponent = base - 3; exponent <= base + 1; ++exponent) {
        for (std::size_t rank = 0; rank < Mantissas.size(); ++rank) {
            const TTickStep step{.Mantissa = Mantissas[rank], .Exponent = exponent};
            const long double size = step.Value();
            const long double first = std::ceil(low / size - 1e-9L);
            const long double last = std::floor(high / size + 1e-9L);
            if (!(last - first + 1 >= 1) || last - first + 1 > maxCount || std::fabs(first) > 1e15L ||
                std::fabs(last) > 1e15L) {
                continue;
            }
            TTickRun run{.Step = step, .First = static_cast<std::int64_t>(first), .Last = static_cast<std::int64_t>(last),
                         .Score = 0.0};
            run.Score = ScoreOf(run, static_cast<int>(rank), low, high, wish);
            runs.push_back(run);
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TTickRun& a, const TTickRun& b) { return a.Score > b.Score; });
    return runs;
}

std::vector<std::string> TickTexts(const TTickRun& run)
{
    std::vector<std::string> texts;
    if (run.Count() < 1) return texts;
    texts.reserve(static_cast<std::size_t>(run.Count()));
    const int lastDigit = LastDigitExponent(run.Step);
    const double largest = std::max(std::fabs(run.ValueAt(0)), std::fabs(run.ValueAt(run.Count() - 1)));
    const bool withExponent = largest > 1e6 || (largest > 0.0 && largest < 1e-4);
    for (int k = 0; k < run.Count(); ++k) {
        const double value = run.ValueAt(k);
        if (run.First + k == 0) {
            texts.emplace_back("0");
        } else {
            texts.push_back(withExponent ? ExponentText(value, lastDigit) : FixedText(value, lastDigit));
        }
    }
    return texts;
}

}  // namespace surfplot
