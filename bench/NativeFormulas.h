#pragma once
// The benchmark formulas written as native C++ with the evaluator's own arithmetic: every
// operation in extended precision, every result rounded to a double and checked as the evaluator
// stores it, the same domain checks, whole powers by the same repeated multiplication. They are
// what an interpreter of our semantics cannot beat; the benchmark checks that each gives the
// evaluator's exact doubles over the grid.

#include <stdexcept>
#include <string_view>

namespace surfplot::bench {

// A domain check refused an operand: the evaluator would have given this message.
class TNativeRefusal : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

using TNativeFormula = double (*)(double x, double y);

double NativeGauss(double x, double y);            // exp(-x^2-y^2)
double NativeWave(double x, double y);             // sin(x)*cos(y)
double NativeMonkeySaddle(double x, double y);     // x^3-3*x*y^2
double NativeRootAndLogarithm(double x, double y); // sqrt(abs(x*y))+ln(1+x^2)
double NativeArcTangent(double x, double y);       // arctan(y/(1+x^2))
double NativeLongFormula(double x, double y);      // LongFormula below

// A formula of about 200 postfix tokens that uses every operator and most functions, and
// evaluates without a message over the default grid.
inline constexpr std::string_view LongFormula =
    "sin(x)*cos(y)+exp(-x^2-y^2)+(x^3-3*x*y^2)/8+sqrt(abs(x*y))+ln(1+x^2)+arctan(y/(1+x^2))"
    "+(x-y)^2/(2+sin(x*y))+cos(x+2*y)*exp(-abs(x)/3)+ln(1+y^2+x^4)+sqr(x-0.5)*0.25-sqrt(1+y^2)"
    "+tan(x/(3+y^2))+arcsin(x/(3+abs(y)))+arccos(y/(2.75+x^2))+(1+x^2)^0.5*sin(3*y)"
    "+pi*x*y/(1+x^2*y^2)+exp(sin(x)-cos(y))*0.125+abs(x-y)*ln(2+cos(x*y))"
    "+(x*x+y*y)/(4+x*y*x*y)+sqrt(x^2+y^2+1)*cos(x)-y/5";

// The same formula in muparser's syntax, which computes it in double precision.
inline constexpr std::string_view LongFormulaMuparser =
    "sin(x)*cos(y)+exp(-(x^2)-(y^2))+(x^3-3*x*y^2)/8+sqrt(abs(x*y))+ln(1+x^2)+atan(y/(1+x^2))"
    "+(x-y)^2/(2+sin(x*y))+cos(x+2*y)*exp(-abs(x)/3)+ln(1+y^2+x^4)+(x-0.5)^2*0.25-sqrt(1+y^2)"
    "+tan(x/(3+y^2))+asin(x/(3+abs(y)))+acos(y/(2.75+x^2))+(1+x^2)^0.5*sin(3*y)"
    "+_pi*x*y/(1+x^2*y^2)+exp(sin(x)-cos(y))*0.125+abs(x-y)*ln(2+cos(x*y))"
    "+(x*x+y*y)/(4+x*y*x*y)+sqrt(x^2+y^2+1)*cos(x)-y/5";

}  // namespace surfplot::bench
