#pragma once
// The postfix compiler: formula text in, postfix code and error text out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formula/FormulaMessages.h"
#include "formula/PostfixCode.h"

namespace surfplot {

// The item of a code string at a 1-based position. Kind is '$' for a number that converts,
// '#' for a number text that does not, otherwise the code at the position itself.
struct TScannedOperand {
    bool Found = false;
    char Kind = '\0';
    double Value = 0.0;
    int Length = 0;
};

// Reads without moving: the caller advances past what it was given. A number that is too large
// for a double raises the overflow fault.
TScannedOperand ScanOperand(std::string_view codeString, std::size_t position);

// Normalises and compiles the formula. On success there is no message and the whole code is
// replaced. On failure the message is the syntax message "Chybny vyraz" or "Chybne cislo" and the
// code is left as it was. A literal beyond the double range raises the overflow fault and leaves
// the code as it was.
TFormulaMessage CompileFormula(std::string_view text, TPostfixCode& code);

// The byte of the text that CompileFormula's syntax message is blamed on: the character whose
// check failed (a character the language lacks, an operator followed by one that may not follow it,
// a misplaced '.', the first letter of a run that is no name or lacks its '(', a ')' with no '('
// before it, a faulty number's first digit). None when no single character is to blame (an empty
// text, unequal parentheses, too long a formula) or when the text compiles.
std::optional<std::size_t> SyntaxFaultByte(std::string_view text);

}  // namespace surfplot
