#pragma once
// Showing where in a formula its syntax message is blamed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace surfplot {

// The column, in characters of the text as typed (UTF-8) from 0, of the character that the
// formula's syntax message is blamed on; none where no single character is (see SyntaxFaultByte).
// For a formula that compiles but whose evaluation finds an operator or function without its
// operand or two operands side by side ("Chybný výraz"), see OperandFaultByte.
std::optional<std::size_t> SyntaxFaultColumn(std::string_view formula);

// For a formula that compiles: the byte where its form first fails, read as infix. An operator
// with nothing before it, a ')' with no operand before it, or a second operand standing beside a
// first (`2x`: the x) is blamed itself; an operand missing at the end (`x+`) is blamed on the byte
// after the last. None when the form holds or the formula does not compile.
std::optional<std::size_t> OperandFaultByte(std::string_view formula);

// Two lines for a syntax message: the formula as typed, then a '^' under the column. No line end.
std::string MarkedFormula(std::string_view formula, std::size_t column);

}  // namespace surfplot
