#pragma once
// The code alphabet of the formula engine and the compiled postfix code.
//
// The normaliser turns a formula into a code string over one-byte codes: digits, '.', the
// parentheses and the binary operators keep their own byte, a variable its letter, pi the
// letter 'P', and unary minus and each function one byte from 0xC7 up. The compiler turns
// the code string into postfix tokens; the evaluator walks them.

#include <array>

namespace surfplot {

namespace Code {
inline constexpr unsigned char Number = '$';
inline constexpr unsigned char EndMarker = '%';
inline constexpr unsigned char OpenParenthesis = '(';
inline constexpr unsigned char CloseParenthesis = ')';
inline constexpr unsigned char Pi = 'P';

inline constexpr unsigned char UnaryMinus = 0xC7;
// The functions are contiguous and directly above unary minus: the compiler's precedence
// tests rely on both ranges.
inline constexpr unsigned char Sin = 0xC8;
inline constexpr unsigned char Cos = 0xC9;
inline constexpr unsigned char Exp = 0xCA;
inline constexpr unsigned char Ln = 0xCB;
inline constexpr unsigned char ArcTan = 0xCC;
inline constexpr unsigned char Tan = 0xCD;
inline constexpr unsigned char Sqr = 0xCE;
inline constexpr unsigned char Sqrt = 0xCF;
inline constexpr unsigned char Abs = 0xD0;
inline constexpr unsigned char ArcSin = 0xD1;
inline constexpr unsigned char ArcCos = 0xD2;
inline constexpr unsigned char Fa = 0xD3;
inline constexpr unsigned char FirstFunction = Sin;
inline constexpr unsigned char LastFunction = Fa;

constexpr bool IsFunction(unsigned char code) { return code >= FirstFunction && code <= LastFunction; }
}  // namespace Code

// The value of pi in the code: the double nearest to pi, bit pattern 0x400921FB54442D18.
inline constexpr double PiValue = 3.141592653589793;

// One instruction of compiled code. Value is the constant of a '$' token and 0.0 elsewhere.
struct TPostfixToken {
    unsigned char Tag = Code::EndMarker;
    double Value = 0.0;

    friend bool operator==(const TPostfixToken&, const TPostfixToken&) = default;
};

// A compiled formula: at most 255 tokens in postfix order, each entry behind them an end marker.
inline constexpr int PostfixCodeSize = 256;
inline constexpr int MaxCodeTokens = PostfixCodeSize - 1;
using TPostfixCode = std::array<TPostfixToken, PostfixCodeSize>;

}  // namespace surfplot
