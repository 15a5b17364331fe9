// Nice ticks: the run the method ranks first for a range and a wished count, the texts of its
// ticks, and what every run it offers keeps to (nice steps, inside the range, every multiple).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "view/NiceTicks.h"

using namespace surfplot;

namespace {

// Returns the texts of the first-ranked run, or an empty vector when no run is offered. maxCount
// caps the ticks of any run at 50 unless given.
std::vector<std::string> BestTexts(double lower, double upper, double wish, int maxCount = 50)
{
    const std::vector<TTickRun> runs = RankedTickRuns(lower, upper, wish, maxCount);
    return runs.empty() ? std::vector<std::string>{} : TickTexts(runs.front());
}

using TTexts = std::vector<std::string>;

// Wish is the wished number of ticks. The reversed pair 2.5, -2.5 expects the same texts as -2.5,
// 2.5. For 3.7e-6 to 1, zero lies below the lower bound, so the ticks start at 0.2.
TEST(NiceTicks, BestRunTextsForRangesAndWishes)
{
    struct TRow {
        double Lower;
        double Upper;
        double Wish;
        TTexts Expected;
    };
    const TRow rows[] = {
        {-2.5, 2.5, 5, {"-2", "-1", "0", "1", "2"}},
        // Short: fewer ticks, and then covering the whole range wins over the simpler step.
        {-2.5, 2.5, 3, {"-2.5", "0", "2.5"}},
        {2.5, -2.5, 3, {"-2.5", "0", "2.5"}},
        {0, 1, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {0, 1, 11, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        {0, 1, 3, {"0", "0.5", "1"}},
        {-1000, 1000, 5, {"-1000", "-500", "0", "500", "1000"}},
        {1e-5, 3e-5, 5, {"1e-05", "1.5e-05", "2e-05", "2.5e-05", "3e-05"}},
        {0, 3e-4, 4, {"0", "0.0001", "0.0002", "0.0003"}},
        {0, 3e7, 4, {"0", "1e+07", "2e+07", "3e+07"}},
        {0, 1e6, 3, {"0", "500000", "1000000"}},
        {0.96, 1.04, 5, {"0.96", "0.98", "1", "1.02", "1.04"}},
        {3.7e-6, 1, 5, {"0.2", "0.4", "0.6", "0.8", "1"}},
        {-0.3, 0.05, 4, {"-0.3", "-0.2", "-0.1", "0"}},
        {99.5, 100.5, 3, {"99.5", "100", "100.5"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.Lower) + " .. " + std::to_string(row.Upper) + " wish " + std::to_string(row.Wish));
        EXPECT_EQ(BestTexts(row.Lower, row.Upper, row.Wish), row.Expected);
    }
}

// Equal bounds, an infinite or NaN bound, and a pair whose difference of 3e308 exceeds the largest
// double all yield no run; so does a maxCount of 0.
TEST(NiceTicks, NoRunForAnEmptyOrUnboundedRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double rows[][2] = {{1, 1}, {0, inf}, {-inf, 0}, {nan, 1}, {0, nan}, {-1.5e308, 1.5e308}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row[0]) + " .. " + std::to_string(row[1]));
        EXPECT_TRUE(RankedTickRuns(row[0], row[1], 5, 50).empty());
    }
    EXPECT_TRUE(RankedTickRuns(0, 1, 5, 0).empty());
}

// Every run offered, for ranges across many magnitudes: a nice step, at most maxCount ticks, all
// inside the range and every multiple of the step there, and texts that read back to the values and
// tell neighbours apart.
TEST(NiceTicks, EveryRunIsNiceInsideAndComplete)
{
    // A fixed seed keeps the 400 trials the same on every run.
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-12, 12);
    for (int trial = 0; trial < 400; ++trial) {
        const double scale = std::pow(10.0, magnitude(random));
        const double a = unit(random) * scale;
        // The width is up to scale times a power of ten from 1 down to 1e-6, so some ranges are a
        // millionth of their distance from zero.
        const double b = a + std::fabs(unit(random)) * scale * std::pow(10.0, -std::uniform_int_distribution<int>(0, 6)(random));
        // Trials where the width rounds away to nothing, or where it is zero, are skipped, since
        // an empty range offers no run.
        if (!(b > a)) continue;
        // maxCount cycles from 2 to 13 and the wish from 1 to 9.
        const int maxCount = 2 + trial % 12;
        for (const TTickRun& run : RankedTickRuns(a, b, 1 + trial % 9, maxCount)) {
            SCOPED_TRACE(std::to_string(a) + " .. " + std::to_string(b) + " step " + std::to_string(run.Step.Mantissa) +
                         "e" + std::to_string(run.Step.Exponent));
            ASSERT_TRUE(run.Step.Mantissa == 10 || run.Step.Mantissa == 20 || run.Step.Mantissa == 25 ||
                        run.Step.Mantissa == 50);
            ASSERT_GE(run.Count(), 1);
            ASSERT_LE(run.Count(), maxCount);
            const double step = static_cast<double>(run.Step.Value());
            // The slack of a millionth of a step absorbs rounding in ValueAt.
            const double slack = 1e-6 * step;
            EXPECT_GE(run.ValueAt(0), a - slack);
            EXPECT_LE(run.ValueAt(run.Count() - 1), b + slack);
            // Stepping once past either end must leave the range, so no multiple of the step
            // inside it is missing.
            EXPECT_LT(run.ValueAt(0) - step, a + slack);
            EXPECT_GT(run.ValueAt(run.Count() - 1) + step, b - slack);
            const std::vector<std::string> texts = TickTexts(run);
            ASSERT_EQ(static_cast<int>(texts.size()), run.Count());
            for (int k = 0; k < run.Count(); ++k) {
                const std::string& text = texts[k];
                EXPECT_NE(text, "-0");
                // Texts may be rounded only within a thousandth of a step.
                EXPECT_NEAR(std::stod(text), run.ValueAt(k), step * 1e-3) << text;
                if (k > 0) {
                    EXPECT_NE(text, texts[k - 1]);
                }
                // When the text has a point, the digit just before the exponent, or before the
                // end, must not be 0, so "0.50" or "2.50e-05" would fail.
                const std::size_t point = text.find('.');
                const std::size_t end = std::min(text.find('e'), text.size());
                if (point != std::string::npos) {
                    EXPECT_NE(text[end - 1], '0') << text;
                }
            }
        }
    }
}

// Only the best run's texts are checked. 0 to 1e6 stays plain, while 0 to 2e6 needs an exponent; 0
// to 1e-4 stays plain, while 0 to 9e-5 needs one.
TEST(NiceTicks, ExponentOnlyBeyondAMillionOrBelowATenThousandth)
{
    struct TRow {
        double Lower;
        double Upper;
        bool WithExponent;
    };
    const TRow rows[] = {{0, 1e6, false}, {0, 2e6, true}, {-3e6, 0, true}, {0, 1e-4, false},
                         {0, 9e-5, true}, {1e-4, 2e-4, false}, {-5e-5, 5e-5, true}, {-1000, 1000, false}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.Lower) + " .. " + std::to_string(row.Upper));
        const std::vector<TTickRun> runs = RankedTickRuns(row.Lower, row.Upper, 5, 50);
        ASSERT_FALSE(runs.empty());
        bool anyExponent = false;
        for (const std::string& text : TickTexts(runs.front())) anyExponent |= text.find('e') != std::string::npos;
        EXPECT_EQ(anyExponent, row.WithExponent);
    }
}

}  // namespace
