#pragma once
// A formula text compiled and evaluated at one point, as the sweep does it.

#include <string>

#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "numeric/FloatingPointFault.h"

namespace surfplot::testing_formula {

// What one evaluation gave: the value, and the engine's message or the fault's text.
struct TOutcome {
    double Value = 0.0;
    std::string Message;
};

inline TOutcome Evaluate(const std::string& formula, double x = 0.0, double y = 0.0)
{
    TOutcome outcome;
    try {
        TPostfixCode code{};
        if (const TFormulaMessage compileMessage = CompileFormula(formula, code)) {
            outcome.Message = compileMessage.Text;
            return outcome;
        }
        TFormulaVariables variables;
        variables.CurrentX = x;
        variables.CurrentY = y;
        const TEvaluation evaluation = EvaluateFormula(variables, code);
        outcome.Value = evaluation.Value;
        outcome.Message = evaluation.Message.Text;
    } catch (const TFloatingPointFault& fault) {
        outcome.Message = fault.what();
    }
    return outcome;
}

}  // namespace surfplot::testing_formula
