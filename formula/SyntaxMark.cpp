#include "formula/SyntaxMark.h"

#include <algorithm>

#include "formula/CompileFormula.h"
#include "formula/NormalizeFormula.h"

namespace surfplot {

namespace {

// A byte that continues a UTF-8 character rather than starting one.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool IsNumberCode(char code) { return (code >= '0' && code <= '9') || code == '.'; }

// What an item of a code string is to the form of the formula.
enum class TItemRole { Operand, Open, Close, Binary, Prefix };

TItemRole RoleOf(unsigned char code)
{
    if (code == Code::OpenParenthesis) return TItemRole::Open;
    if (code == Code::CloseParenthesis) return TItemRole::Close;
    if (code == Code::UnaryMinus || Code::IsFunction(code)) return TItemRole::Prefix;
    if (std::string_view("+-*/^").find(static_cast<char>(code)) != std::string_view::npos) return TItemRole::Binary;
    return TItemRole::Operand;  // a number's character, a variable, PI
}

}  // namespace

std::optional<std::size_t> OperandFaultByte(std::string_view formula)
{
    TPostfixCode scratch{};
    if (CompileFormula(formula, scratch)) return std::nullopt;
    const TNormalizedFormula normalized = NormalizeFormulaTraced(formula);
    // Reads the code string as infix: an operand is awaited at the start, after '(', after an
    // operator or a function; after an operand or ')', an operator or ')' is.
    bool awaitingOperand = true;
    for (std::size_t i = 0; i < normalized.Code.size(); ++i) {
        const auto code = static_cast<unsigned char>(normalized.Code[i]);
        const TItemRole role = RoleOf(code);
        if (i > 0 && IsNumberCode(normalized.Code[i]) && IsNumberCode(normalized.Code[i - 1])) continue;
        const bool fits = awaitingOperand ? role != TItemRole::Binary && role != TItemRole::Close
                                          : role == TItemRole::Binary || role == TItemRole::Close;
        if (!fits) return normalized.Origins[i];
        awaitingOperand = role != TItemRole::Operand && role != TItemRole::Close;
    }
    if (awaitingOperand) return formula.size();
    return std::nullopt;
}

std::optional<std::size_t> SyntaxFaultColumn(std::string_view formula)
{
    std::optional<std::size_t> byte = SyntaxFaultByte(formula);
    if (!byte) byte = OperandFaultByte(formula);
    if (!byte) return std::nullopt;
    const std::string_view before = formula.substr(0, *byte);
    return static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) { return !ContinuesCharacter(c); }));
}

std::string MarkedFormula(std::string_view formula, std::size_t column)
{
    return std::string(formula) + '\n' + std::string(column, ' ') + '^';
}

}  // namespace surfplot
