// Formula text of any bytes through the compiler and the evaluator. Every outcome must be a value,
// one of the engine's own messages, or the floating-point fault; the compiled code must hold only
// tokens the evaluator knows and keep an end marker within its 256 entries. A formula whose whole
// powers would take too long is compiled but not evaluated (see PowerWork.h).

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "PowerWork.h"
#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "formula/NormalizeFormula.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;
using namespace surfplot::fuzzing;

namespace {

struct TPoint {
    double X;
    double Y;
};

// The origin, ordinary points on either side, and the extremes that overflow or underflow.
constexpr TPoint Points[] = {{0.0, 0.0}, {1.5, -2.0}, {-2.5, 2.5}, {1e300, -1e-300}};

bool IsKnownTag(unsigned char tag)
{
    return tag == Code::Number || VariableLetters.Contains(tag) || tag == '+' || tag == '-' || tag == '*' ||
           tag == '/' || tag == '^' || tag == Code::UnaryMinus || Code::IsFunction(tag);
}

// Tokens first, then end markers up to the last entry.
void CheckCodeShape(const TPostfixCode& code)
{
    int length = 0;
    while (length < PostfixCodeSize && code[length].Tag != Code::EndMarker) ++length;
    Require(length <= MaxCodeTokens, "an end marker follows the last token within the 256 entries");
    for (int i = 0; i < length; ++i) {
        Require(IsKnownTag(code[i].Tag), "every token is one the evaluator knows");
        Require(code[i].Tag == Code::Number || code[i].Value == 0.0, "only a number token holds a value");
    }
    for (int i = length; i < PostfixCodeSize; ++i) {
        Require(code[i] == TPostfixToken{}, "every entry behind the code is an end marker");
    }
}

TFormulaVariables VariablesAt(TPoint point)
{
    TFormulaVariables variables;
    variables.CurrentX = point.X;
    variables.CurrentY = point.Y;
    return variables;
}

void CheckEvaluation(const TPostfixCode& code, TPoint point)
{
    try {
        const TEvaluation evaluation = EvaluateFormula(VariablesAt(point), code);
        if (!evaluation.Message) {
            Require(std::isfinite(evaluation.Value), "a value without a message is finite");
        } else {
            Require(IsFormulaMessage(evaluation.Message.Text), "the evaluator gives only the engine's messages");
            Require((evaluation.Message.Kind == TMessageKind::Syntax) ==
                        (evaluation.Message.Text == EvaluationFaultyExpressionMessage),
                    "only a faulty form is a syntax message of the evaluator");
        }
    } catch (const TFloatingPointFault&) {
    }
}

void CheckFormula(std::string_view text)
{
    TPostfixCode code{};
    TFormulaMessage message;
    try {
        message = CompileFormula(text, code);
    } catch (const TFloatingPointFault& fault) {
        Require(fault.Kind() == TFloatFaultKind::Overflow, "compiling raises only the overflow of a literal");
        return;
    }
    Require(!message || (message.Kind == TMessageKind::Syntax &&
                         (message.Text == FaultyExpressionMessage || message.Text == FaultyNumberMessage)),
            "compiling gives only the two compile errors");
    CheckCodeShape(code);
    if (message) return;
    double powerWork = 0.0;
    for (const TPoint point : Points) powerWork += PowerWork(code, VariablesAt(point));
    if (powerWork > PowerBudget) return;
    for (const TPoint point : Points) CheckEvaluation(code, point);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckInput(data, size, CheckFormula);
}
