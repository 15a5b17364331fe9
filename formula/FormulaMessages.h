#pragma once
// Every message of the formula engine, in one place. They are the program's own texts and
// are shown exactly as written (UTF-8).

#include <string_view>

namespace surfplot {

// Compilation failed.
inline constexpr std::string_view FaultyExpressionMessage = "Chybny vyraz";  // faulty expression
inline constexpr std::string_view FaultyNumberMessage = "Chybne cislo";      // faulty number

// Evaluation failed.
inline constexpr std::string_view DivisionByZeroMessage = "Dělení nulou";
inline constexpr std::string_view PowerBaseMessage = "Nepřípustný základ reálné mocniny";
inline constexpr std::string_view LogarithmMessage = "Nepřípustný argument logaritmu";
inline constexpr std::string_view TangentMessage = "Nedefinovaný tangens";
inline constexpr std::string_view SquareRootMessage = "Záporný argument odmocniny";
inline constexpr std::string_view ArcSinMessage = "Nepřípustný argument arcsin";
inline constexpr std::string_view ArcCosMessage = "Nepřípustný argument arccos";
inline constexpr std::string_view FactorialMessage = "Nepřípustný argument faktoriálu";
inline constexpr std::string_view EvaluationFaultyExpressionMessage = "Chybný výraz";

inline constexpr std::string_view AllFormulaMessages[] = {
    FaultyExpressionMessage, FaultyNumberMessage, DivisionByZeroMessage, PowerBaseMessage,
    LogarithmMessage, TangentMessage, SquareRootMessage, ArcSinMessage, ArcCosMessage,
    FactorialMessage, EvaluationFaultyExpressionMessage,
};

// What a message says about the formula: its form is faulty (it can never be evaluated, wherever
// the point), or a value at one point lies outside what an operation accepts.
enum class TMessageKind { None, Syntax, Domain };

// A message of the formula engine, or none.
struct TFormulaMessage {
    TMessageKind Kind = TMessageKind::None;
    std::string_view Text;

    explicit operator bool() const { return Kind != TMessageKind::None; }
};

}  // namespace surfplot
