#pragma once
// A whole power runs IntPower, which multiplies once for each unit of the exponent until the
// product leaves the double range or stops changing: the results it must give allow no shortcut.
// A base within a hair of 1 raised to a power near 2^31 therefore takes seconds, under the
// sanitizers tens of seconds, and the sweep does it at every grid point. The fuzz targets skip
// an input whose powers would need more multiplications than a budget, so that every run stays
// short; they predict the count with the engine itself, from the values of each power's operands.
// The prediction is kept out of the coverage: its branches say nothing about the code under test.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "formula/EvaluateFormula.h"
#include "formula/NormalizeFormula.h"
#include "formula/PostfixCode.h"
#include "numeric/FloatingPointFault.h"

namespace surfplot::fuzzing {

// About a tenth of a second under the sanitizers; no formula a person types comes near it.
inline constexpr double PowerBudget = 1e7;

// The first token of the operand that ends just before `end`, or -1 when the code holds no whole
// operand there: the evaluator then stops before the power, with "Chybný výraz".
__attribute__((no_sanitize("coverage"))) inline int OperandStart(const TPostfixCode& code, int end)
{
    int needed = 1;
    for (int i = end - 1; i >= 0; --i) {
        const unsigned char tag = code[i].Tag;
        if (tag == '+' || tag == '-' || tag == '*' || tag == '/' || tag == '^') ++needed;
        if (tag == Code::Number || VariableLetters.Contains(tag)) --needed;
        if (needed == 0) return i;
    }
    return -1;
}

// The value of the tokens [first, end) at the point; nothing when they end in a message or a
// fault, and the evaluation then stops before the power too.
inline std::optional<double> ValueOf(const TPostfixCode& code, int first, int end, const TFormulaVariables& at)
{
    if (end - first == 1 && code[first].Tag == Code::Number) return code[first].Value;
    // Reused for every part: the evaluator reads no further than the end marker behind it.
    static TPostfixCode part;
    std::copy(code.begin() + first, code.begin() + end, part.begin());
    part[end - first] = TPostfixToken{};
    try {
        const TEvaluation evaluation = EvaluateFormula(at, part);
        if (!evaluation.Message) return evaluation.Value;
    } catch (const TFloatingPointFault&) {
    }
    return std::nullopt;
}

// Up to this many units of the exponent the base is not worth finding.
inline constexpr double SmallExponent = 1024.0;

// The multiplications of base ^ exponent when the exponent is whole: one per unit of it, but a
// base other than 0 and ±1 leaves the double range after about 745 / |ln |base|| of them.
__attribute__((no_sanitize("coverage"))) inline double Multiplications(double base, double exponent)
{
    const double magnitude = std::fabs(base);
    if (magnitude == 0.0 || magnitude == 1.0) return 1.0;
    return std::min(std::fabs(exponent), 800.0 / std::fabs(std::log(magnitude)) + 2.0);
}

// The multiplications of all powers of the code at the point, each counted as if it ran, and of
// the operands evaluated here to find them; more than the budget as soon as that is certain.
__attribute__((no_sanitize("coverage"))) inline double PowerWork(const TPostfixCode& code, const TFormulaVariables& at)
{
    std::array<double, PostfixCodeSize> workOf{};  // of the power at each token
    const auto workWithin = [&workOf](int first, int end) {
        double sum = 0.0;
        for (int i = first; i < end; ++i) sum += workOf[i];
        return sum;
    };
    double work = 0.0;
    for (int i = 0; i < PostfixCodeSize && code[i].Tag != Code::EndMarker && work <= PowerBudget; ++i) {
        if (code[i].Tag != '^') continue;
        const int exponentStart = OperandStart(code, i);
        const int baseStart = exponentStart < 0 ? -1 : OperandStart(code, exponentStart);
        if (baseStart < 0) continue;

        work += workWithin(exponentStart, i);
        if (work > PowerBudget) break;
        const std::optional<double> exponent = ValueOf(code, exponentStart, i, at);
        // Beyond the 32-bit range the exponent faults; a fraction takes the real power.
        if (!exponent || !(std::fabs(*exponent) <= 2147483648.0) || *exponent != std::nearbyint(*exponent)) continue;
        if (std::fabs(*exponent) <= SmallExponent) {
            workOf[i] = std::fabs(*exponent);
            work += workOf[i];
            continue;
        }

        work += workWithin(baseStart, exponentStart);
        if (work > PowerBudget) break;
        const std::optional<double> base = ValueOf(code, baseStart, exponentStart, at);
        if (base) workOf[i] = Multiplications(*base, *exponent);
        work += workOf[i];
    }
    return work;
}

}  // namespace surfplot::fuzzing
