#include "formula/NormalizeFormula.h"

#include <algorithm>

#include "formula/FormulaMessages.h"
#include "formula/PostfixCode.h"

namespace surfplot {

const std::array<TFunctionName, 13> FunctionNames{{
    {"ABS", Code::Abs},
    {"SIN", Code::Sin},
    {"SQR", Code::Sqr},
    {"SQRT", Code::Sqrt},
    {"COS", Code::Cos},
    {"ARCTAN", Code::ArcTan},
    {"ARCSIN", Code::ArcSin},
    {"ARCCOS", Code::ArcCos},
    {"EXP", Code::Exp},
    {"LN", Code::Ln},
    {"TAN", Code::Tan},
    {"FA", Code::Fa},
    {"PI", Code::Pi},
}};

namespace {

constexpr std::string_view PiName = "PI";
constexpr TCharSet Operators{"+-*/^"};
constexpr TCharSet NotAfterOperator{")*+-/^"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A letter run: a run starter and every name letter that follows it directly.
std::size_t LetterRunEnd(std::string_view text, std::size_t start)
{
    std::size_t end = start + 1;
    while (end < text.size() && NameLetters.Contains(static_cast<unsigned char>(text[end]))) ++end;
    return end;
}

const TFunctionName* FindName(std::string_view run)
{
    const auto found = std::find_if(FunctionNames.begin(), FunctionNames.end(),
                                    [run](const TFunctionName& entry) { return entry.Name == run; });
    return found == FunctionNames.end() ? nullptr : &*found;
}

constexpr std::size_t NoOneCharacter = TNormalizedFormula::NoOneCharacter;

// Pass 1 and 2: ASCII upper case, ',' read as '.', and only the characters of the language.
// `faultAt` gets the first character that is not.
bool UpperCaseAndCheckCharacters(std::string& text, std::size_t& faultAt)
{
    faultAt = NoOneCharacter;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == ',') c = '.';
        if (!AllowedCharacters.Contains(static_cast<unsigned char>(c))) {
            faultAt = i;
            return false;
        }
    }
    return !text.empty();
}

// A letter run is accepted when it is a lone variable, PI, or a function name followed by '('.
bool IsAcceptedLetterRun(std::string_view text, std::size_t start, std::size_t end)
{
    const std::string_view run = text.substr(start, end - start);
    if (run.size() == 1) return VariableLetters.Contains(static_cast<unsigned char>(run[0]));
    if (run == PiName) return true;
    return FindName(run) != nullptr && end < text.size() && text[end] == '(';
}

// Pass 3: the rules of each character, and as many '(' as ')'. `faultAt` gets the character whose
// rule failed: an operator, a '.', the first letter of a run; none for unequal parentheses.
bool CheckSyntax(std::string_view text, std::size_t& faultAt)
{
    faultAt = NoOneCharacter;
    const auto failAt = [&faultAt](std::size_t at) {
        faultAt = at;
        return false;
    };
    std::size_t opening = 0;
    std::size_t closing = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool atEnd = i + 1 == text.size();
        const char next = atEnd ? '\0' : text[i + 1];
        if (c == '(') {
            ++opening;
        } else if (c == ')') {
            ++closing;
        } else if (Operators.Contains(static_cast<unsigned char>(c))) {
            if (!atEnd && NotAfterOperator.Contains(static_cast<unsigned char>(next))) return failAt(i);
        } else if (c == '.') {
            const char previous = i == 0 ? '\0' : text[i - 1];
            const bool digitOrPointBefore = IsDigit(previous) || previous == '.';
            const bool digitOrPointAfter = IsDigit(next) || next == '.';
            if (!digitOrPointBefore || !digitOrPointAfter) return failAt(i);
        } else if (IsDigit(c)) {
            // no rule
        } else if (RunStarters.Contains(static_cast<unsigned char>(c))) {
            const std::size_t end = LetterRunEnd(text, i);
            if (!IsAcceptedLetterRun(text, i, end)) return failAt(i);
            i = end;
            continue;
        } else {
            return failAt(i);  // B, I, O or Q cannot begin a run
        }
        ++i;
    }
    return opening == closing;
}

// Pass 4: each letter run becomes its code and each unary sign is resolved. `origins`, when given,
// gets for each code the character of the text it stands for.
std::string Encode(std::string_view text, std::vector<std::size_t>* origins)
{
    std::string code;
    code.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char c = text[i];
        const bool unaryPosition = i == 0 || text[i - 1] == '(';
        ++i;
        if (c == '-') {
            code.push_back(unaryPosition ? static_cast<char>(Code::UnaryMinus) : '-');
        } else if (c == '+') {
            if (!unaryPosition) code.push_back('+');
        } else if (RunStarters.Contains(static_cast<unsigned char>(c))) {
            i = LetterRunEnd(text, start);
            const TFunctionName* name = i - start == 1 ? nullptr : FindName(text.substr(start, i - start));
            code.push_back(name == nullptr ? c : static_cast<char>(name->Code));
        } else {
            code.push_back(c);
        }
        if (origins != nullptr) origins->resize(code.size(), start);
    }
    return code;
}

// The passes in order; `faultAt` says where the first that failed did.
std::string Normalize(std::string_view text, std::size_t& faultAt, std::vector<std::size_t>* origins)
{
    std::string upper(text);
    if (!UpperCaseAndCheckCharacters(upper, faultAt) || !CheckSyntax(upper, faultAt)) {
        return std::string(FaultyExpressionMessage);
    }
    return Encode(upper, origins);
}

}  // namespace

std::string NormalizeFormula(std::string_view text)
{
    std::size_t faultAt = NoOneCharacter;
    return Normalize(text, faultAt, nullptr);
}

TNormalizedFormula NormalizeFormulaTraced(std::string_view text)
{
    TNormalizedFormula normalized;
    normalized.Code = Normalize(text, normalized.FaultAt, &normalized.Origins);
    normalized.Faulty = normalized.Code == FaultyExpressionMessage;
    return normalized;
}

}  // namespace surfplot
