#include "formula/SyntaxMark.h"

#include <algorithm>

#include "formula/CompileFormula.h"

namespace surfplot {

namespace {

// A byte that continues a UTF-8 character rather than starting one.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::optional<std::size_t> SyntaxFaultColumn(std::string_view formula)
{
    const std::optional<std::size_t> byte = SyntaxFaultByte(formula);
    if (!byte) return std::nullopt;
    const std::string_view before = formula.substr(0, *byte);
    return static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) { return !ContinuesCharacter(c); }));
}

std::string MarkedFormula(std::string_view formula, std::size_t column)
{
    return std::string(formula) + '\n' + std::string(column, ' ') + '^';
}

}  // namespace surfplot
