#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "numeric/FieldText.h"
#include "numeric/NumericField.h"
#include "numeric/TextToReal.h"

using namespace surfplot;

namespace {

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool ReadsBackTo(const std::string& text, double value)
{
    const std::optional<double> read = ReadNumericField(text);
    return read && SameBits(*read, value);
}

// Significant digits of a decimal text: from its first nonzero digit to its last before any
// exponent, trailing zeros of a whole number included.
int SignificantDigits(const std::string& text)
{
    const std::string mantissa = text.substr(0, text.find('e'));
    std::string digits;
    for (const char c : mantissa) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits.push_back(c);
    }
    if (mantissa.find('.') != std::string::npos) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return static_cast<int>(digits.size());
}

struct TFieldTextCase {
    double Value;
    std::string Text;
};

TEST(FieldText, TableOfValues)
{
    const TFieldTextCase rows[] = {
        // The shortest double texts that read back one double off through extended precision.
        {0.3409914096071959, "0.34099140960719593"},
        {-7.7112241637917736, "-7.7112241637917736"},
        {5723082249.8544245, "5723082249.8544245"},
        {0.00025835132957765437, "0.00025835132957765437"},
        {6.0048539319780466e-292, "6.0048539319780466e-292"},
        // Here the neighbour of the shortest text, of the same length, reads back.
        {7.3326209174414193e+150, "7.332620917441419e+150"},
        // Texts as ShortestText writes them.
        {-0.6, "-0.6"},
        {1.0, "1"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.000123, "0.000123"},
        {2.3, "2.3"},
        {-2.5, "-2.5"},
        {6227020800.0, "6227020800"},
        {1e300, "1e+300"},
        {1e-7, "1e-07"},
        {5e-324, "5e-324"},
        {-5e-324, "-5e-324"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
    };
    for (const TFieldTextCase& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(FieldText(row.Value), row.Text);
        EXPECT_TRUE(ReadsBackTo(row.Text, row.Value));
    }
}

TEST(FieldText, TheShortestTextOfTheTableDoesNotReadBack)
{
    // What makes FieldText needed: the text 0.3409914096071959 lies just above the midpoint
    // between its double and the double below; the extended value nearest to it is that
    // midpoint itself, which rounds to the even double below.
    EXPECT_EQ(ShortestText(0.3409914096071959), "0.3409914096071959");
    EXPECT_FALSE(ReadsBackTo("0.3409914096071959", 0.3409914096071959));
}

TEST(FieldText, NotANumberAndInfinitiesGetShortestText)
{
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FieldText(value), ShortestText(value));
    }
}

// The value correctly rounded to 17 significant digits, in exponent notation.
std::string SeventeenDigitText(double value)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16).ptr;
    return std::string(buffer, end);
}

// Checks FieldText on one value; returns false after the first failed expectation.
bool CheckFieldText(double value)
{
    const std::string text = FieldText(value);
    const std::string shortest = ShortestText(value);
    EXPECT_TRUE(ReadsBackTo(text, value)) << shortest << " got " << text;
    if (ReadsBackTo(shortest, value)) {
        // Which may hold more than 17 digits: a whole number is written out exactly.
        EXPECT_EQ(text, shortest);
    } else {
        EXPECT_LE(SignificantDigits(text), 17) << text;
    }
    EXPECT_LE(text.size(), SeventeenDigitText(value).size()) << text;
    return !::testing::Test::HasFailure();
}

TEST(FieldText, RandomBitPatternsReadBack)
{
    std::mt19937_64 random(20261214);
    int fallbacks = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        if (FieldText(value) != ShortestText(value)) ++fallbacks;
        if (!CheckFieldText(value)) return;
    }
    // About one double in ten thousand needs the fallback; a run without one tests nothing new.
    EXPECT_GT(fallbacks, 10);
}

TEST(FieldText, RandomTypicalValuesReadBack)
{
    std::mt19937_64 random(6001);
    std::uniform_real_distribution<double> typical(-10.0, 10.0);
    std::uniform_real_distribution<double> decades(-8.0, 8.0);
    for (int i = 0; i < 1'000'000; ++i) {
        const double value = i % 2 == 0 ? typical(random) : std::pow(10.0, decades(random));
        if (!CheckFieldText(value)) return;
    }
}

// The bound FieldText relies on: any double's correctly rounded 17-digit text reads back.
TEST(FieldText, SeventeenDigitsAlwaysReadBack)
{
    std::mt19937_64 random(17);
    for (int i = 0; i < 1'000'000; ++i) {
        // Every fourth value next to a power of two, where the gap below is half the gap above.
        double value = std::bit_cast<double>(random());
        if (i % 4 == 0) value = std::nextafter(std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074), 0.0);
        if (!std::isfinite(value)) continue;
        const std::string text = SeventeenDigitText(value);
        ASSERT_TRUE(ReadsBackTo(text, value)) << text;
    }
}

}  // namespace
