#pragma once
// Conversions between text and reals that never depend on the process locale.

#include <string>
#include <string_view>

namespace surfplot {

struct TTextToReal {
    double Value = 0.0;
    // 0 when the whole text is a number; otherwise the 1-based position of the first character
    // that does not fit, the end of the text counting as the position after its last character.
    int ErrorPosition = 0;
};

// Leading blanks (spaces only), an optional sign, digits with an optional '.', at least one
// digit, and an optional exponent: 'E' or 'e', an optional sign and at least one digit.
// A number is converted to the nearest extended value, then rounded to a double; a magnitude
// beyond the double range raises the overflow fault. A text that does not fit yields the digits
// read before the misfit taken together as one whole number, with no point, exponent or sign.
TTextToReal TextToReal(std::string_view text);

// The shortest text that reads back to the same double ("0.1", "1e+300", "-0").
std::string ShortestText(double value);

}  // namespace surfplot
