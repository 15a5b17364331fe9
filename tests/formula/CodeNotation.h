#pragma once
// A readable notation for code strings and postfix code in test tables: the unary minus is
// written "[neg]" and each function code its name, "[SIN]"; a number token is "$2.5".

#include <string>

#include "formula/PostfixCode.h"

namespace surfplot::testing_notation {

inline std::string CodeName(unsigned char code)
{
    static const char* const names[] = {"neg", "SIN", "COS", "EXP", "LN", "ARCTAN", "TAN",
                                        "SQR", "SQRT", "ABS", "ARCSIN", "ARCCOS", "FA"};
    if (code >= Code::UnaryMinus && code <= Code::LastFunction) {
        return std::string("[") + names[code - Code::UnaryMinus] + "]";
    }
    return std::string(1, static_cast<char>(code));
}

inline std::string Readable(const std::string& codeString)
{
    std::string readable;
    for (const char c : codeString) readable += CodeName(static_cast<unsigned char>(c));
    return readable;
}

inline std::string ShortNumber(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The tokens up to the first end marker, separated by blanks: "X $2 ^ [neg]".
inline std::string Readable(const TPostfixCode& code)
{
    std::string readable;
    for (const TPostfixToken& token : code) {
        if (token.Tag == Code::EndMarker) break;
        if (!readable.empty()) readable += ' ';
        readable += token.Tag == Code::Number ? "$" + ShortNumber(token.Value) : CodeName(token.Tag);
    }
    return readable;
}

}  // namespace surfplot::testing_notation
