/*
 * Hand-written native forms of the benchmark formulas, which must give the evaluator's exact
 * doubles at every grid point, as EvaluateBench checks with memcmp. Each operation widens its
 * operands to long double, computes there and passes the result through StoreReal, so every
 * intermediate becomes a double again. Out-of-domain inputs throw TNativeRefusal carrying the
 * evaluator's message. The formula functions chain these operations in the compiled code's postfix
 * order.
 */
#include "bench/NativeFormulas.h"

#include <cmath>
#include <string>

#include "formula/EvaluateFormula.h"
#include "formula/FormulaMessages.h"
#include "formula/PostfixCode.h"
#include "numeric/Extended.h"

namespace surfplot::bench {

namespace {

// One function per operation of the evaluator, each doing what the evaluator does for its code.
// The functions that call the mathematical library are kept out of line: otherwise the compiler
// would merge sin v and cos v of one formula into one sincos call, or reuse a result, where the
// evaluator does each operation of the formula anew. Arithmetic is inlined and may be reused.
[[noreturn]] void Refuse(std::string_view message) { throw TNativeRefusal(std::string(message)); }

// Sine and cosine of arguments at or beyond 2^63 in magnitude give 0 without calling the library.
constexpr long double TrigonometryLimit = 0x1p63L;
constexpr long double HalfPiExtended = 1.570796326794896619231321691639751442L;
// The extended constant serves ArcCos's subtraction; the double one is ArcSin's exact result at
// ±1.
constexpr double HalfPi = 1.5707963267948966;

// Converting only the left operand is enough: the right one then promotes to long double, so the
// arithmetic runs extended.
long double Extended(double value) { return value; }

double Add(double l, double r) { return StoreReal(Extended(l) + r); }
double Subtract(double l, double r) { return StoreReal(Extended(l) - r); }
double Multiply(double l, double r) { return StoreReal(Extended(l) * r); }
double Divide(double l, double r)
{
    // Any divisor smaller than Epsilon in magnitude is refused, not only exact zero.
    if (std::fabs(Extended(r)) < Epsilon) [[unlikely]] Refuse(DivisionByZeroMessage);
    return StoreReal(Extended(l) / r);
}
// A whole exponent known when the code is written: the repeated multiplication of IntPower.
double Power(double l, int n) { return IntPower(n, l); }
// A non-integer exponent as exp(r · ln l): (2, 0.5) gives exp(0.5 · 0.693...) ≈ 1.414. The
// logarithm needs a positive base, so bases at or below Epsilon, all negatives included, are
// refused.
[[gnu::noinline]] double RealPower(double l, double r)
{
    if (l <= Epsilon) [[unlikely]] Refuse(PowerBaseMessage);
    return StoreReal(std::exp(Extended(r) * std::log(Extended(l))));
}
// Negation and absolute value are exact in double, so they skip widening and StoreReal.
double Negate(double v) { return -v; }

long double SineOf(long double v) { return std::fabs(v) >= TrigonometryLimit ? 0.0L : std::sin(v); }
long double CosineOf(long double v) { return std::fabs(v) >= TrigonometryLimit ? 0.0L : std::cos(v); }
// Arcsine through arctangent, defined only strictly inside (-1, 1) where the root is nonzero: v =
// 0.5 gives atan(0.5 / 0.866) ≈ 0.5236, that is π/6. Callers handle ±1 themselves.
long double ArcSinInside(long double v) { return std::atan(v / std::sqrt(1.0L - v * v)); }

[[gnu::noinline]] double Sin(double v) { return StoreReal(SineOf(v)); }
[[gnu::noinline]] double Cos(double v) { return StoreReal(CosineOf(v)); }
[[gnu::noinline]] double Exp(double v) { return StoreReal(std::exp(Extended(v))); }
[[gnu::noinline]] double Ln(double v)
{
    if (Extended(v) <= Epsilon) [[unlikely]] Refuse(LogarithmMessage);
    return StoreReal(std::log(Extended(v)));
}
[[gnu::noinline]] double ArcTan(double v) { return StoreReal(std::atan(Extended(v))); }
[[gnu::noinline]] double Tan(double v)
{
    const long double cosine = CosineOf(v);
    // A cosine near zero is refused before the division.
    if (std::fabs(cosine) <= Epsilon) [[unlikely]] Refuse(TangentMessage);
    return StoreReal(SineOf(v) / cosine);
}
double Sqr(double v) { return StoreReal(Extended(v) * v); }
double Sqrt(double v)
{
    // Tests the double itself; -0 passes, since -0 < 0 is false.
    if (v < 0) [[unlikely]] Refuse(SquareRootMessage);
    return StoreReal(std::sqrt(Extended(v)));
}
double Abs(double v) { return std::fabs(v); }
[[gnu::noinline]] double ArcSin(double v)
{
    if (std::fabs(Extended(v)) > 1) [[unlikely]] Refuse(ArcSinMessage);
    // At ±1 the root in ArcSinInside would be zero, so ±π/2 is returned directly.
    return std::fabs(v) < 1 ? StoreReal(ArcSinInside(v)) : std::copysign(HalfPi, v);
}
[[gnu::noinline]] double ArcCos(double v)
{
    if (std::fabs(Extended(v)) > 1) [[unlikely]] Refuse(ArcCosMessage);
    // Arccosine as π/2 minus arcsine; at -1 it is PiValue, at 1 exactly 0.
    return std::fabs(v) < 1 ? StoreReal(HalfPiExtended - ArcSinInside(v)) : (v < 0 ? PiValue : 0.0);
}

}  // namespace

// Each formula below is the compiled code's order of operations, written out by hand.

double NativeGauss(double x, double y) { return Exp(Subtract(Negate(Power(x, 2)), Power(y, 2))); }

double NativeWave(double x, double y) { return Multiply(Sin(x), Cos(y)); }

double NativeMonkeySaddle(double x, double y)
{
    // 3*x*y^2 runs left to right: 3 times x first, then that product times y squared.
    return Subtract(Power(x, 3), Multiply(Multiply(3, x), Power(y, 2)));
}

double NativeRootAndLogarithm(double x, double y)
{
    return Add(Sqrt(Abs(Multiply(x, y))), Ln(Add(1, Power(x, 2))));
}

double NativeArcTangent(double x, double y) { return ArcTan(Divide(y, Add(1, Power(x, 2)))); }

// Each term joins the running sum in turn and each partial sum is rounded, so reordering the terms
// could change the last bits and break exact agreement.
double NativeLongFormula(double x, double y)
{
    double sum = Multiply(Sin(x), Cos(y));
    sum = Add(sum, Exp(Subtract(Negate(Power(x, 2)), Power(y, 2))));
    sum = Add(sum, Divide(Subtract(Power(x, 3), Multiply(Multiply(3, x), Power(y, 2))), 8));
    sum = Add(sum, Sqrt(Abs(Multiply(x, y))));
    sum = Add(sum, Ln(Add(1, Power(x, 2))));
    sum = Add(sum, ArcTan(Divide(y, Add(1, Power(x, 2)))));
    sum = Add(sum, Divide(Power(Subtract(x, y), 2), Add(2, Sin(Multiply(x, y)))));
    sum = Add(sum, Multiply(Cos(Add(x, Multiply(2, y))), Exp(Negate(Divide(Abs(x), 3)))));
    sum = Add(sum, Ln(Add(Add(1, Power(y, 2)), Power(x, 4))));
    sum = Add(sum, Multiply(Sqr(Subtract(x, 0.5)), 0.25));
    sum = Subtract(sum, Sqrt(Add(1, Power(y, 2))));
    sum = Add(sum, Tan(Divide(x, Add(3, Power(y, 2)))));
    sum = Add(sum, ArcSin(Divide(x, Add(3, Abs(y)))));
    sum = Add(sum, ArcCos(Divide(y, Add(2.75, Power(x, 2)))));
    sum = Add(sum, Multiply(RealPower(Add(1, Power(x, 2)), 0.5), Sin(Multiply(3, y))));
    sum = Add(sum, Divide(Multiply(Multiply(PiValue, x), y), Add(1, Multiply(Power(x, 2), Power(y, 2)))));
    sum = Add(sum, Multiply(Exp(Subtract(Sin(x), Cos(y))), 0.125));
    sum = Add(sum, Multiply(Abs(Subtract(x, y)), Ln(Add(2, Cos(Multiply(x, y))))));
    sum = Add(sum, Divide(Add(Multiply(x, x), Multiply(y, y)), Add(4, Multiply(Multiply(Multiply(x, y), x), y))));
    sum = Add(sum, Multiply(Sqrt(Add(Add(Power(x, 2), Power(y, 2)), 1)), Cos(x)));
    return Subtract(sum, Divide(y, 5));
}

}  // namespace surfplot::bench
