#include "numeric/FieldText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numeric/FloatingPointFault.h"
#include "numeric/NumericField.h"
#include "numeric/TextToReal.h"

namespace surfplot {

namespace {

// A positive decimal Digits x 10^Exponent.
struct TDecimal {
    std::uint64_t Digits = 0;
    int Exponent = 0;
};

constexpr int MaxDigits = 17;

std::uint64_t PowerOfTen(int n)
{
    std::uint64_t power = 1;
    while (n-- > 0) power *= 10;
    return power;
}

bool ReadsBackTo(const std::string& text, double value)
{
    try {
        const std::optional<double> read = ReadNumericField(text);
        return read && std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(value);
    } catch (const TFloatingPointFault&) {
        return false;  // a neighbour of the largest double may lie beyond the range
    }
}

// `magnitude` correctly rounded to `precision` significant digits.
TDecimal RoundedDecimal(double magnitude, int precision)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                   precision - 1).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    TDecimal decimal;
    for (const char c : text.substr(0, e)) {
        if (c != '.') decimal.Digits = decimal.Digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    decimal.Exponent = exponent - (precision - 1);
    return decimal;
}

// The decimal one unit of the last of `precision` digits below; 1000 steps down to 999.9.
TDecimal StepDown(TDecimal decimal, int precision)
{
    if (decimal.Digits == PowerOfTen(precision - 1)) return {PowerOfTen(precision) - 1, decimal.Exponent - 1};
    return {decimal.Digits - 1, decimal.Exponent};
}

// Written as std::to_chars writes its shortest texts: plain or exponent notation, whichever is
// shorter, plain on a tie; the exponent signed and of at least two digits. (Where to_chars writes
// a whole number past 17 digits with the double's exact digits, these are the decimal's own
// digits and zeros; such a text of to_chars always reads back, so it never comes here.)
std::string DecimalText(bool negative, TDecimal decimal)
{
    while (decimal.Digits != 0 && decimal.Digits % 10 == 0) {
        decimal.Digits /= 10;
        ++decimal.Exponent;
    }
    const std::string digits = std::to_string(decimal.Digits);
    const int count = static_cast<int>(digits.size());
    const int leadExponent = decimal.Exponent + count - 1;

    std::string plain;
    if (decimal.Exponent >= 0) {
        plain = digits + std::string(static_cast<std::size_t>(decimal.Exponent), '0');
    } else if (leadExponent >= 0) {
        plain = digits.substr(0, static_cast<std::size_t>(leadExponent + 1)) + '.' +
                digits.substr(static_cast<std::size_t>(leadExponent + 1));
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-leadExponent - 1), '0') + digits;
    }

    const int exponentMagnitude = std::abs(leadExponent);
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += '.' + digits.substr(1);
    scientific += leadExponent < 0 ? "e-" : "e+";
    if (exponentMagnitude < 10) scientific += '0';
    scientific += std::to_string(exponentMagnitude);

    const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
    return negative ? '-' + shorter : shorter;
}

}  // namespace

// Why 17 digits always read back: let 2^q <= |v| < 2^(q+1) and 10^e <= |v|. Rounding to 17
// significant digits moves v by at most 0.5 * 10^(e-16) <= 0.5 * 10^-16 * |v|. Above v the
// midpoint to the next double lies 2^(q-53) away, and 0.5 * 10^-16 * 2^(q+1) = 0.9007 * 2^(q-53);
// below v it lies at least 2^(q-54) away, and when it is that close, v = 2^q and the move is at
// most 0.5 * 10^-16 * 2^q = 0.9007 * 2^(q-54). Reading the text rounds it to the nearest extended
// value, off by at most 2^(q-64) = 2^-10 * 2^(q-54) more: still strictly between the midpoints,
// so the final rounding to a double gives v. Below the normal range the gaps between doubles only
// grow relative to v. The tests confirm it on millions of doubles.
std::string FieldText(double value)
{
    const std::string shortest = ShortestText(value);
    if (!std::isfinite(value) || ReadsBackTo(shortest, value)) return shortest;

    // Reading is monotonic, so the texts of one precision that read back to v form a run around
    // v: if there is any, the correctly rounded one or its neighbour on the far side of v is in
    // it. Shorter precisions than ShortestText's are tried too: a text outside v's own rounding
    // interval can still reach v through the extended value.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    for (int precision = 1; precision <= MaxDigits; ++precision) {
        const TDecimal rounded = RoundedDecimal(magnitude, precision);
        for (const TDecimal candidate :
             {rounded, StepDown(rounded, precision), TDecimal{rounded.Digits + 1, rounded.Exponent}}) {
            std::string text = DecimalText(negative, candidate);
            if (ReadsBackTo(text, value)) return text;
        }
    }
    return shortest;  // not reached: 17 digits always read back (see above)
}

}  // namespace surfplot
