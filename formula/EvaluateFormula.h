#pragma once
// The postfix evaluator: the value of a compiled formula at one point.

#include <cstdint>
#include <string>

#include "formula/FormulaVariables.h"
#include "formula/PostfixCode.h"

namespace surfplot {

// Domain checks compare with this threshold, held in extended precision. It lies just below the
// double 1e-15, so the double 1e-15 itself passes every check.
inline constexpr long double Epsilon = 1e-15L;

// Walks the code once. A compile error text ("Chybny vyraz", "Chybne cislo") on entry comes back
// unchanged and nothing is evaluated; any other text is emptied first. A domain error leaves its
// message in the error text. Arithmetic that no check covers raises the floating-point fault.
// The value means something only with an empty error text, and with "Chybný výraz" for surplus
// values, where it is the value computed last.
double EvaluateFormula(const TFormulaVariables& variables, const TPostfixCode& code, std::string& errorText);

// x to the whole power n by repeated multiplication, each product rounded to a double; for n < 0
// the reciprocal of that. Overflow and the reciprocal of 0 raise their faults.
double IntPower(std::int32_t n, double x);

// n! as the product 2 x 3 x ... x n in extended precision, rounded to a double; 1 for n <= 1.
// Beyond 170! no double holds it: overflow.
double Factorial(std::int32_t n);

}  // namespace surfplot
