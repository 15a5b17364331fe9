#pragma once
// The postfix compiler: formula text in, postfix code and error text out.

#include <string>
#include <string_view>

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

// Normalises and compiles the formula. On success the error text is empty and the whole code is
// replaced. On failure the error text is "Chybny vyraz" or "Chybne cislo"; the code is left as it
// was, except for an unclosed '(', where the partial code is written. A literal beyond the double
// range raises the overflow fault and writes neither result.
void CompileFormula(std::string_view text, TPostfixCode& code, std::string& errorText);

}  // namespace surfplot
