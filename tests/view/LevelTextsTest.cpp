// The texts of the levels on the colour bar and the key: each reads back to its level, nice levels
// with the decimals they have, given levels as their shortest text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "view/ContourLevels.h"
#include "view/LevelTexts.h"

using namespace surfplot;

namespace {

double ReadBack(const std::string& text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

struct TNiceCase {
    double Low;
    double High;
    int Count;
    std::vector<std::string> Texts;  // ascending
};

// Nice levels over a range, as the pictures choose them: a step of 2.5 times a power of ten has
// one decimal more than its power, and every level of a picture is written with as many.
TEST(LevelTexts, NiceLevelsHaveTheDecimalsTheyHave)
{
    const TNiceCase rows[] = {
        // x*y*exp(-x^2-y^2) over the default boundary: a step of 0.025.
        {-0.18393972058572117, 0.18393972058572117, 12,
         {"-0.175", "-0.150", "-0.125", "-0.100", "-0.075", "-0.050", "-0.025", "0.000", "0.025", "0.050", "0.075",
          "0.100", "0.125", "0.150", "0.175"}},
        {0, 1, 10, {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}},
        {0, 1, 3, {"0.25", "0.50", "0.75"}},
        {-1, 2, 5, {"-0.5", "0.0", "0.5", "1.0", "1.5"}},
        {0, 100, 3, {"25", "50", "75"}},
        {-3, 3, 3, {"-2.5", "0.0", "2.5"}},
        {0.0011, 0.0019, 3, {"0.00125", "0.00150", "0.00175"}},
        {0, 1.1e-4, 4, {"0.000025", "0.000050", "0.000075", "0.000100"}},
        // Beyond 1e6 or below 1e-4, with an exponent and each level's own digits.
        {0, 5e7, 4, {"1e+07", "2e+07", "3e+07", "4e+07"}},
        {0, 9e-5, 3, {"2.5e-05", "5e-05", "7.5e-05"}},
        {-1.2e300, 1.2e300, 5, {"-1e+300", "-5e+299", "0", "5e+299", "1e+300"}},
        {1e-300, 4e-300, 5, {"1.5e-300", "2e-300", "2.5e-300", "3e-300", "3.5e-300"}},
    };
    for (const TNiceCase& row : rows) {
        SCOPED_TRACE(std::to_string(row.Low) + " to " + std::to_string(row.High));
        std::vector<double> levels;
        NiceLevelsInside(row.Low, row.High, row.Count, levels);
        const std::vector<std::string> texts = LevelTexts(levels, false);
        EXPECT_EQ(texts, row.Texts);
        ASSERT_EQ(texts.size(), levels.size());
        for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_EQ(ReadBack(texts[k]), levels[k]) << texts[k];
    }
}

// Over ranges of every size and place and every count, each nice level's text reads back to it.
TEST(LevelTexts, EveryNiceLevelReadsBack)
{
    std::vector<double> levels;
    for (int power = -310; power <= 306; power += 7) {
        for (const double start : {-1.0, -0.37, 0.0, 0.2, 3.0, 1234.5}) {
            const double size = std::pow(10.0, power);
            const double low = start * size * 10;
            const double high = low + 3.7 * size;
            for (const int count : {1, 2, 5, 12, 40, 100}) {
                NiceLevelsInside(low, high, count, levels);
                const std::vector<std::string> texts = LevelTexts(levels, false);
                ASSERT_EQ(texts.size(), levels.size());
                for (std::size_t k = 0; k < levels.size(); ++k) {
                    ASSERT_EQ(ReadBack(texts[k]), levels[k]) << texts[k] << " from " << low << " to " << high;
                }
            }
        }
    }
}

// Given levels as they read back: the shortest text of the double, whatever was typed for it.
TEST(LevelTexts, GivenLevelsAreTheirShortestText)
{
    const struct {
        double Level;
        const char* Text;
    } rows[] = {
        {0.175, "0.175"}, {-0.1, "-0.1"},  {1.0 / 3.0, "0.3333333333333333"}, {1e-5, "1e-05"},
        {2.5e7, "2.5e+07"}, {0.30000000000000004, "0.30000000000000004"}, {0.0, "0"},
    };
    std::vector<double> levels;
    for (const auto& row : rows) levels.push_back(row.Level);
    const std::vector<std::string> texts = LevelTexts(levels, true);
    ASSERT_EQ(texts.size(), levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(texts[k], rows[k].Text);
        EXPECT_EQ(ReadBack(texts[k]), levels[k]);
    }
}

}  // namespace
