/*
 * Trims spaces, turns commas into points and passes the rest to TextToReal, which must accept all
 * of it.
 */
#include "numeric/NumericField.h"

#include <algorithm>
#include <string>

#include "numeric/TextToReal.h"

namespace surfplot {

std::optional<double> ReadNumericField(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(' ');
    // For "  1,5 " first is 2 and last 4, so number is "1,5".
    std::string number(text.substr(first, last - first + 1));
    std::replace(number.begin(), number.end(), ',', '.');

    const TTextToReal converted = TextToReal(number);
    // The digits TextToReal yields for a misfit are dropped.
    if (converted.ErrorPosition != 0) return std::nullopt;
    return converted.Value;
}

}  // namespace surfplot
