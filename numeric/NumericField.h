#pragma once
// Reading a number that a person typed into a field or passed as an option.

#include <optional>
#include <string_view>

namespace surfplot {

// Spaces at either end are ignored and ',' is accepted as the decimal point; the whole rest
// must be a number (see TextToReal). Gives nothing for a text that is not a number; a number
// beyond the double range raises the overflow fault.
std::optional<double> ReadNumericField(std::string_view text);

}  // namespace surfplot
