#include "formula/CompileFormula.h"

#include <optional>

#include "formula/FormulaMessages.h"
#include "formula/NormalizeFormula.h"
#include "numeric/TextToReal.h"

namespace surfplot {

namespace {

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The precedence table. Strength says how tightly an entry waiting on the operator stack binds;
// an incoming operator pops every entry whose strength is at least its PopsFrom. Equal ranks pop
// each other, so every binary operator, '^' included, is left-associative. A '(' has strength 0
// and is never popped; unary minus only ever arrives on an empty stack or above '(', so it pops
// nothing.
struct TOperatorRank {
    int Strength;
    int PopsFrom;
};

constexpr int NeverPops = 6;

constexpr TOperatorRank RankOf(unsigned char code)
{
    if (Code::IsFunction(code)) return {5, 5};
    switch (code) {
    case '^': return {4, 4};
    case '*':
    case '/': return {3, 3};
    case Code::UnaryMinus: return {2, NeverPops};
    case '+':
    case '-': return {1, 1};
    default: return {0, NeverPops};  // '('
    }
}

// The code being written and the pending operators, both fixed arrays. Overfilling either
// marks the compilation as failed instead of writing past the end.
class TShuntingYard {
public:
    TShuntingYard() { code_.fill(TPostfixToken{}); }

    void Append(TPostfixToken token)
    {
        if (codeCount_ == MaxCodeTokens) overflowed_ = true;
        else code_[codeCount_++] = token;
    }
    void Push(unsigned char code)
    {
        if (stackCount_ == MaxPending) overflowed_ = true;
        else stack_[stackCount_++] = code;
    }
    bool StackEmpty() const { return stackCount_ == 0; }
    unsigned char Top() const { return stack_[stackCount_ - 1]; }
    void PopToCode() { Append({stack_[--stackCount_], 0.0}); }
    void DropTop() { --stackCount_; }

    void PopWhileTopBindsFrom(int strength)
    {
        while (!StackEmpty() && RankOf(Top()).Strength >= strength && Top() != Code::OpenParenthesis) {
            PopToCode();
        }
    }
    bool Overflowed() const { return overflowed_; }
    const TPostfixCode& Code() const { return code_; }

private:
    static constexpr int MaxPending = 255;
    TPostfixCode code_;
    int codeCount_ = 0;
    unsigned char stack_[MaxPending] = {};
    int stackCount_ = 0;
    bool overflowed_ = false;
};

}  // namespace

TScannedOperand ScanOperand(std::string_view codeString, std::size_t position)
{
    if (position < 1 || position > codeString.size()) return {};
    const std::size_t start = position - 1;
    const char c = codeString[start];
    if (!IsNumberCharacter(c)) return {true, c, 0.0, 0};

    std::size_t end = start;
    while (end < codeString.size() && IsNumberCharacter(codeString[end])) ++end;
    const TTextToReal number = TextToReal(codeString.substr(start, end - start));
    return {true, number.ErrorPosition == 0 ? '$' : '#', number.Value, static_cast<int>(end - start)};
}

namespace {

constexpr TFormulaMessage SyntaxMessage(std::string_view text) { return {TMessageKind::Syntax, text}; }

// Compiles a code string. On a syntax message, `faultAt` gets the index of the code it is blamed
// on (a faulty number's first character, a ')' with no '(' before it), or NoCode when no single
// code is to blame.
constexpr std::size_t NoCode = static_cast<std::size_t>(-1);

TFormulaMessage CompileCodeString(const std::string& codeString, TPostfixCode& code, std::size_t& faultAt)
{
    faultAt = NoCode;
    TShuntingYard yard;
    std::size_t position = 1;
    for (TScannedOperand item = ScanOperand(codeString, position); item.Found && !yard.Overflowed();
         item = ScanOperand(codeString, position)) {
        const auto kind = static_cast<unsigned char>(item.Kind);
        if (kind == '$') {
            yard.Append({Code::Number, item.Value});
            position += item.Length;
            continue;
        }
        faultAt = position - 1;
        if (kind == '#') return SyntaxMessage(FaultyNumberMessage);
        if (kind == Code::Pi) {
            yard.Append({Code::Number, PiValue});
        } else if (kind == Code::OpenParenthesis) {
            yard.Push(kind);
        } else if (kind == Code::CloseParenthesis) {
            yard.PopWhileTopBindsFrom(0);
            if (yard.StackEmpty()) return SyntaxMessage(FaultyExpressionMessage);
            yard.DropTop();
        } else if (VariableLetters.Contains(kind)) {
            yard.Append({kind, 0.0});
        } else {
            yard.PopWhileTopBindsFrom(RankOf(kind).PopsFrom);
            yard.Push(kind);
        }
        ++position;
    }
    faultAt = NoCode;
    if (yard.Overflowed()) return SyntaxMessage(FaultyExpressionMessage);

    yard.PopWhileTopBindsFrom(0);
    // The normaliser lets no unclosed '(' through; the test keeps a stray one out of the code.
    if (yard.Overflowed() || !yard.StackEmpty()) return SyntaxMessage(FaultyExpressionMessage);
    code = yard.Code();
    return {};
}

}  // namespace

TFormulaMessage CompileFormula(std::string_view text, TPostfixCode& code)
{
    const std::string codeString = NormalizeFormula(text);
    if (codeString == FaultyExpressionMessage) return SyntaxMessage(FaultyExpressionMessage);
    std::size_t faultAt = NoCode;
    return CompileCodeString(codeString, code, faultAt);
}

std::optional<std::size_t> SyntaxFaultByte(std::string_view text)
{
    const TNormalizedFormula normalized = NormalizeFormulaTraced(text);
    if (normalized.Faulty) {
        if (normalized.FaultAt == TNormalizedFormula::NoOneCharacter) return std::nullopt;
        return normalized.FaultAt;
    }
    TPostfixCode scratch{};
    std::size_t faultAt = NoCode;
    if (!CompileCodeString(normalized.Code, scratch, faultAt) || faultAt == NoCode) return std::nullopt;
    return normalized.Origins[faultAt];
}

}  // namespace surfplot
