#include "view/LevelTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "numeric/TextToReal.h"

namespace surfplot {

namespace {

// The most decimals a fixed level is written with: a level of at least 1e-4 needs no more to
// read back.
constexpr int MostDecimals = 21;

bool ReadsBack(const std::string& text, double level)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value == level;
}

std::string Printed(const char* format, int digits, double value)
{
    char printed[64];
    std::snprintf(printed, sizeof printed, format, digits, value);
    return printed;
}

// The fewest decimals from which every level is a whole number of units of the last decimal, up
// to the rounding the levels carry; MostDecimals when none are so few.
int DecimalsOf(const std::vector<double>& levels)
{
    for (int decimals = 0; decimals < MostDecimals; ++decimals) {
        const long double scale = std::pow(10.0L, static_cast<long double>(decimals));
        const bool whole = std::all_of(levels.begin(), levels.end(), [&](double level) {
            const long double units = level * scale;
            return std::fabs(units - std::nearbyint(units)) <= 1e-9L * std::max(1.0L, std::fabs(units));
        });
        if (whole) return decimals;
    }
    return MostDecimals;
}

// The level with `decimals` decimals; zero as "0", "0.0", ... never with a sign.
std::string FixedText(double level, int decimals)
{
    std::string written = Printed("%.*f", decimals, level);
    if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos) written.erase(0, 1);
    return written;
}

// The level with an exponent and the fewest digits after the leading one that read back, the
// mantissa without zeros at its end.
std::string ExponentText(double level)
{
    if (level == 0.0) return "0";
    for (int digits = 0; digits <= 16; ++digits) {
        const std::string printed = Printed("%.*e", digits, level);
        const std::size_t e = printed.find('e');
        std::string mantissa = printed.substr(0, e);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        const std::string text = mantissa + printed.substr(e);
        if (ReadsBack(text, level)) return text;
    }
    return ShortestText(level);
}

}  // namespace

std::vector<std::string> LevelTexts(const std::vector<double>& levels, bool given)
{
    std::vector<std::string> texts;
    texts.reserve(levels.size());
    if (given) {
        for (const double level : levels) texts.push_back(ShortestText(level));
        return texts;
    }
    double largest = 0.0;
    for (const double level : levels) largest = std::max(largest, std::fabs(level));
    const bool withExponent = largest > 1e6 || (largest > 0.0 && largest < 1e-4);
    const int decimals = withExponent ? 0 : DecimalsOf(levels);
    for (const double level : levels) {
        const std::string text = withExponent ? ExponentText(level) : FixedText(level, decimals);
        texts.push_back(ReadsBack(text, level) ? text : ShortestText(level));
    }
    return texts;
}

}  // namespace surfplot
