#pragma once
// The postfix evaluator: the value of a compiled formula at one point.

#include <cstdint>
#include <string>

#include "formula/FormulaMessages.h"
#include "formula/FormulaVariables.h"
#include "formula/PostfixCode.h"

namespace surfplot {

// Domain checks compare with this threshold, held in extended precision. It lies just below the
// double 1e-15, so the double 1e-15 itself passes every check.
inline constexpr long double Epsilon = 1e-15L;

// The value of a compiled formula, or the message that stopped it: a domain message, or the syntax
// message "Chybný výraz" for an operation that lacks an operand or values left over.
struct TEvaluation {
    double Value = 0.0;  // with "Chybný výraz" for left-over values, the value computed last
    TFormulaMessage Message;
};

// Walks the code once, at the point the variables give. Arithmetic that no check covers raises the
// floating-point fault.
TEvaluation EvaluateFormula(const TFormulaVariables& variables, const TPostfixCode& code);

// How many evaluations this thread and every thread that has ended made: lets tests and
// benchmarks prove what was not evaluated again. A thread that evaluates is joined before its
// evaluations are counted here.
std::uint64_t EvaluationCount();

// x to the whole power n by repeated multiplication, each product rounded to a double; for n < 0
// the reciprocal of that. Overflow and the reciprocal of 0 raise their faults.
double IntPower(std::int32_t n, double x);

// n! as the product 2 x 3 x ... x n in extended precision, rounded to a double; 1 for n <= 1.
// Beyond 170! no double holds it: overflow.
double Factorial(std::int32_t n);

}  // namespace surfplot
