#pragma once
// Showing where in a formula its syntax message is blamed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace surfplot {

// The column, in characters of the text as typed (UTF-8) from 0, of the character that the
// formula's syntax message is blamed on; none where no single character is (see SyntaxFaultByte).
std::optional<std::size_t> SyntaxFaultColumn(std::string_view formula);

// Two lines for a syntax message: the formula as typed, then a '^' under the column. No line end.
std::string MarkedFormula(std::string_view formula, std::size_t column);

}  // namespace surfplot
