/*
 * Checks what EvaluateFormula computes from compiled postfix code, mostly through Evaluate, which
 * compiles, evaluates and turns a thrown TFloatingPointFault into its text. Value cases demand the
 * exact double and its sign. Message cases expect a domain check's message, the evaluator's
 * faulty-expression message for code the compiler admits but that leaves the wrong count of
 * values, or the fault's text. Further tests cover message kinds, reuse of one code with the
 * evaluation counter, codes without end marker or with unknown tags, and IntPower against a plain
 * multiplication loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EvaluateText.h"
#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaMessages.h"
#include "numeric/Extended.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;
using namespace surfplot::testing_formula;

namespace {

struct TValueCase {
    std::string Formula;
    double X;
    double Y;
    double Expected;
};

class ValueCases : public testing::TestWithParam<TValueCase> {};

// EXPECT_EQ on doubles demands the identical value, and the signbit check separates -0.0 from 0.0,
// which compare equal; sqrt(-x) and -x at 0 must give -0.0.
TEST_P(ValueCases, GivesTheExactDouble)
{
    const TValueCase& row = GetParam();
    const TOutcome outcome = Evaluate(row.Formula, row.X, row.Y);
    EXPECT_EQ(outcome.Message, "") << row.Formula;
    EXPECT_EQ(outcome.Value, row.Expected) << row.Formula << " at (" << row.X << ", " << row.Y << ")";
    EXPECT_EQ(std::signbit(outcome.Value), std::signbit(row.Expected)) << row.Formula;
}

// 2^3^2 is 64, so '^' groups as (2^3)^2, not 2^9 = 512; -2^2 is -4 because the negation applies
// after the power. With only x set to 7, each of k, n, r, s, t and z adds nothing.
INSTANTIATE_TEST_SUITE_P(Operators, ValueCases, testing::Values(
    TValueCase{"x*y", 2, 3, 6}, TValueCase{"x-y", 5, 2, 3}, TValueCase{"x/y", 5, 2, 2.5},
    TValueCase{"x^y", 2, 3, 8}, TValueCase{"2^3^2", 0, 0, 64}, TValueCase{"-2^2", 0, 0, -4},
    TValueCase{"-x+y", 1, 5, 4}, TValueCase{"x/5", 0, 0, 0},
    TValueCase{"k+x", 7, 0, 7}, TValueCase{"n+x", 7, 0, 7}, TValueCase{"r+x", 7, 0, 7},
    TValueCase{"s+x", 7, 0, 7}, TValueCase{"t+x", 7, 0, 7}, TValueCase{"z+x", 7, 0, 7},
    // Each result is rounded from extended precision: the exact sum lies a hair above the
    // halfway point between 1 and the next double, and the extended rounding lands on the tie.
    TValueCase{"1+0.00000000000000011107651257113993", 0, 0, 1.0},
    TValueCase{"exp(-x^2-y^2)", 0.5, 0.5, 0.6065306597126334}));

// Integer exponents accept negative bases: (-2)^3 = -8, and the ends of the 32-bit range still
// give exact signs, (-1)^2147483647 = -1 and (-1)^(-2147483648) = 1.
INSTANTIATE_TEST_SUITE_P(Powers, ValueCases, testing::Values(
    TValueCase{"(-2)^3", 0, 0, -8}, TValueCase{"2^(-2)", 0, 0, 0.25}, TValueCase{"0^0", 0, 0, 1},
    TValueCase{"0^2", 0, 0, 0}, TValueCase{"x^0", -7, 0, 1}, TValueCase{"(-1)^2147483647", 0, 0, -1},
    TValueCase{"(-1)^(-2147483648)", 0, 0, 1}, TValueCase{"x^0.5", 4, 0, 2}));

// Arguments as large as 1e19 or 2^63 make sin and cos give exactly 0. exp(-1000) underflows to 0
// with no message while exp(709) stays finite, and factorials up to 20 are exact integers.
INSTANTIATE_TEST_SUITE_P(Functions, ValueCases, testing::Values(
    TValueCase{"sin(x)", 1e19, 0, 0}, TValueCase{"cos(x)", 1e19, 0, 0},
    TValueCase{"sin(x)", 0x1p63, 0, 0}, TValueCase{"cos(-x)", 0x1p63, 0, 0},
    TValueCase{"sqrt(x)", 0, 0, 0}, TValueCase{"sqrt(-x)", 0, 0, -0.0}, TValueCase{"sqrt(x)", 2, 0, 1.4142135623730951},
    TValueCase{"arcsin(x)", 1, 0, 1.5707963267948966}, TValueCase{"arcsin(x)", -1, 0, -1.5707963267948966},
    TValueCase{"arccos(x)", -1, 0, 3.141592653589793}, TValueCase{"arccos(x)", 1, 0, 0},
    TValueCase{"arccos(x)", 0, 0, 1.5707963267948966}, TValueCase{"arcsin(x)", 0.5, 0, 0.5235987755982989},
    TValueCase{"arctan(x)", 1, 0, 0.7853981633974483}, TValueCase{"abs(x)", -2.5, 0, 2.5},
    TValueCase{"sqr(x)", -3, 0, 9}, TValueCase{"ln(x)", 1, 0, 0}, TValueCase{"tan(x)", 0, 0, 0},
    TValueCase{"exp(x)", -1000, 0, 0}, TValueCase{"exp(x)", 709, 0, 8.218407461554972e307},
    TValueCase{"fa(0)", 0, 0, 1}, TValueCase{"fa(1)", 0, 0, 1}, TValueCase{"fa(5)", 0, 0, 120},
    TValueCase{"fa(13)", 0, 0, 6227020800}, TValueCase{"fa(17)", 0, 0, 355687428096000},
    TValueCase{"fa(20)", 0, 0, 2432902008176640000}, TValueCase{"fa(-x)", 0, 0, 1},
    TValueCase{"-x", 0, 0, -0.0}));

TEST(EvaluateFormula, LogarithmOfTheDoubleNearestToTheThreshold)
{
    // 1e-15 is the smallest argument ln accepts (9.9e-16 is refused below); its logarithm is 15
    // times -ln 10, about -34.5388.
    const TOutcome outcome = Evaluate("ln(x)", 1e-15);
    EXPECT_EQ(outcome.Message, "");
    EXPECT_NEAR(outcome.Value, -34.538776394910684, 1e-12);
}

TEST(EvaluateFormula, DivisionByTheThresholdIsCarriedOut)
{
    // A divisor of magnitude 1e-15 is still divided by; smaller ones such as 9.9e-16 or -1e-300
    // give DivisionByZeroMessage instead.
    const TOutcome outcome = Evaluate("1/x", 1e-15);
    EXPECT_EQ(outcome.Message, "");
    EXPECT_NEAR(outcome.Value, 1e15, 1.0);
}

TEST(EvaluateFormula, LargestFactorial)
{
    // Accumulating in long double and rounding once must give the same double as fa(170); fa(171)
    // overflows in the Faults rows.
    long double product = 1;
    for (int k = 2; k <= 170; ++k) product *= k;
    EXPECT_EQ(Evaluate("fa(170)").Value, static_cast<double>(product));
    EXPECT_NEAR(Evaluate("fa(170)").Value, 7.257415615307994e306, 1e292);
}

struct TMessageCase {
    std::string Formula;
    double X;
    std::string_view Message;
};

class MessageCases : public testing::TestWithParam<TMessageCase> {};

TEST_P(MessageCases, StopsWithTheMessage)
{
    const TMessageCase& row = GetParam();
    EXPECT_EQ(Evaluate(row.Formula, row.X).Message, row.Message) << row.Formula << " at x = " << row.X;
}

// The domain checks refuse a non-integer power of a negative base or of a base below 1e-15, tan at
// the double nearest pi/2 and at 1e19, arcsin and arccos at the double just above 1, and fa of
// negative or fractional arguments.
INSTANTIATE_TEST_SUITE_P(DomainChecks, MessageCases, testing::Values(
    TMessageCase{"1/x", 9.9e-16, DivisionByZeroMessage}, TMessageCase{"1/x", 0, DivisionByZeroMessage},
    TMessageCase{"1/x", -1e-300, DivisionByZeroMessage},
    TMessageCase{"(-8)^(1/3)", 0, PowerBaseMessage}, TMessageCase{"0^0.5", 0, PowerBaseMessage},
    TMessageCase{"x^0.5", 9.9e-16, PowerBaseMessage},
    TMessageCase{"ln(x)", 9.9e-16, LogarithmMessage}, TMessageCase{"ln(x)", 0, LogarithmMessage},
    TMessageCase{"ln(x)", -1, LogarithmMessage},
    TMessageCase{"tan(x)", 1.5707963267948966, TangentMessage}, TMessageCase{"tan(x)", 1e19, TangentMessage},
    TMessageCase{"sqrt(x)", -1e-300, SquareRootMessage},
    TMessageCase{"arcsin(x)", 1.0000000000000002, ArcSinMessage},
    TMessageCase{"arccos(x)", 1.0000000000000002, ArcCosMessage},
    TMessageCase{"arccos(-x)", 1.0000000000000002, ArcCosMessage},
    TMessageCase{"fa(x)", -1, FactorialMessage}, TMessageCase{"fa(x)", 2.5, FactorialMessage},
    TMessageCase{"fa(x)", -1e300, FactorialMessage}));

// Texts the compiler admits but that leave no single value give the evaluator's own message; texts
// the compiler refuses keep the compiler's FaultyExpressionMessage or FaultyNumberMessage.
INSTANTIATE_TEST_SUITE_P(FaultyCode, MessageCases, testing::Values(
    TMessageCase{"x+", 0, EvaluationFaultyExpressionMessage},
    TMessageCase{"*x", 0, EvaluationFaultyExpressionMessage},
    TMessageCase{"-", 0, EvaluationFaultyExpressionMessage},
    TMessageCase{"sin()", 0, EvaluationFaultyExpressionMessage},
    TMessageCase{"()", 0, EvaluationFaultyExpressionMessage},
    TMessageCase{"x+*y", 0, FaultyExpressionMessage},
    TMessageCase{"", 0, FaultyExpressionMessage},
    TMessageCase{"1..2", 0, FaultyNumberMessage}));

// These escape as TFloatingPointFault and are compared by text. Every invalid-operation row has an
// exponent or factorial argument above 2147483647, while fa(2147483647), just inside, overflows
// instead.
INSTANTIATE_TEST_SUITE_P(Faults, MessageCases, testing::Values(
    TMessageCase{"0^(-1)", 0, "Floating point division by zero"},
    TMessageCase{"x^(-1000)", 1e-300, "Floating point division by zero"},
    TMessageCase{"10^400", 0, "Floating point overflow"},
    TMessageCase{"2^(-2147483648)", 0, "Floating point overflow"},
    TMessageCase{"x^(-1)", 4.9406564584124654e-324, "Floating point overflow"},
    TMessageCase{"2^10000000000", 0, "Invalid floating point operation"},
    TMessageCase{"2^3000000000.5", 0, "Invalid floating point operation"},
    TMessageCase{"x*x", 1e200, "Floating point overflow"},
    TMessageCase{"x+x", 1.7976931348623157e308, "Floating point overflow"},
    TMessageCase{"x-(-x)", 1.7976931348623157e308, "Floating point overflow"},
    TMessageCase{"x/0.1", 1.7976931348623157e308, "Floating point overflow"},
    TMessageCase{"sqr(x)", 1e200, "Floating point overflow"},
    TMessageCase{"exp(x)", 710, "Floating point overflow"},
    TMessageCase{"x^2.5", 1e200, "Floating point overflow"},
    TMessageCase{"fa(171)", 0, "Floating point overflow"},
    TMessageCase{"fa(2147483647)", 0, "Floating point overflow"},
    TMessageCase{"fa(3000000000)", 0, "Invalid floating point operation"},
    TMessageCase{"fa(x)", 2147483647.5, "Invalid floating point operation"}));

TEST(EvaluateFormula, SurplusValuesGiveTheMessageAndTheLastValue)
{
    // 2x compiles to $2 X with no operator, so two values remain; the message comes with 5, the
    // value of x pushed last.
    const TOutcome outcome = Evaluate("2x", 5);
    EXPECT_EQ(outcome.Message, EvaluationFaultyExpressionMessage);
    EXPECT_EQ(outcome.Value, 5);
}

TEST(EvaluateFormula, MessagesSayWhetherTheFormOrTheValueIsAtFault)
{
    // 1/x, ln(x) and fa(x-1) compile but fail their domain checks at the point {} gives,
    // degenerate codes are syntax faults, and x*y passes with kind None.
    const std::pair<std::string, TMessageKind> rows[] = {
        {"1/x", TMessageKind::Domain}, {"ln(x)", TMessageKind::Domain}, {"fa(x-1)", TMessageKind::Domain},
        {"x+", TMessageKind::Syntax}, {"2x", TMessageKind::Syntax}, {"x*y", TMessageKind::None},
    };
    for (const auto& [formula, kind] : rows) {
        SCOPED_TRACE(formula);
        TPostfixCode code{};
        ASSERT_FALSE(CompileFormula(formula, code));
        EXPECT_EQ(EvaluateFormula({}, code).Message.Kind, kind);
    }
}

TEST(EvaluateFormula, CodeIsReusedAndEveryEvaluationCounted)
{
    TPostfixCode code{};
    ASSERT_FALSE(CompileFormula("x*y", code));
    const TPostfixCode compiled = code;

    // Two evaluations must advance the global counter by exactly 2 and leave the compiled code as
    // it was, so one code serves many points.
    const std::uint64_t before = EvaluationCount();
    EXPECT_EQ(EvaluateFormula({2, 3}, code).Value, 6);
    EXPECT_EQ(EvaluateFormula({4, 3}, code).Value, 12);
    EXPECT_EQ(EvaluationCount() - before, 2u);
    EXPECT_EQ(code, compiled);
}

TEST(EvaluateFormula, CodeWithoutEndMarkerStopsAtItsEnd)
{
    TPostfixCode code{};
    // With no '%' the evaluator reads to the array's end, returns the last 1.0 and reports the
    // surplus values.
    code.fill({'$', 1.0});
    const TEvaluation evaluation = EvaluateFormula({}, code);
    EXPECT_EQ(evaluation.Value, 1.0);
    EXPECT_EQ(evaluation.Message.Text, EvaluationFaultyExpressionMessage);
}

TEST(EvaluateFormula, UnknownTagIsAFaultyExpression)
{
    TPostfixCode code{};
    code[0] = {'X', 0.0};
    // '(' is a tag no evaluation step handles, so it gives the faulty-expression message.
    code[1] = {'(', 0.0};
    EXPECT_EQ(EvaluateFormula({}, code).Message.Text, EvaluationFaultyExpressionMessage);
}

// The multiplications as written, with no shortcut, for comparison.
double PlainIntPower(std::int32_t n, double x)
{
    // Each product is rounded once from long double through StoreReal, so an overflow faults here
    // at the same step as in IntPower. The loop bound takes the absolute value in 64 bits, since
    // -2147483648 has no 32-bit negation. A negative n ends with one reciprocal of the product.
    double product = 1.0;
    for (std::int64_t k = 0; k < std::abs(static_cast<std::int64_t>(n)); ++k) {
        product = StoreReal(static_cast<long double>(product) * x);
    }
    return n < 0 ? StoreReal(1.0L / product) : product;
}

TEST(IntPower, AgreesWithPlainRepeatedMultiplication)
{
    const double bases[] = {0.9, -0.9, 0.5, -0.5, 1.0000001, -0.99999, 3.0, -1.0, 1e-3, 0.0, -0.0, 2.5e-310};
    const std::int32_t exponents[] = {0, 1, 2, 3, 7, 100, 1077, 1078, 5001, 20000, -1, -2, -3, -7};
    // For every base and exponent, IntPower must throw when the plain loop throws, and otherwise
    // match its double bit for bit, sign included; a throw where the loop returned fails at the
    // call below.
    for (const double base : bases) {
        for (const std::int32_t n : exponents) {
            SCOPED_TRACE(testing::Message() << base << " ^ " << n);
            bool plainFaulted = false;
            double plain = 0;
            try {
                plain = PlainIntPower(n, base);
            } catch (const TFloatingPointFault&) {
                plainFaulted = true;
            }
            if (plainFaulted) {
                EXPECT_THROW(IntPower(n, base), TFloatingPointFault);
                continue;
            }
            const double fast = IntPower(n, base);
            EXPECT_EQ(fast, plain);
            EXPECT_EQ(std::signbit(fast), std::signbit(plain));
        }
    }
}

TEST(IntPower, LargeExponentsEndPromptly)
{
    // The plain loop would need about two billion multiplications for these exponents. (-1)^odd
    // stays -1, and 0.5^2147483647 and (-0.5)^2147483646 reach 0 without a fault, while
    // 0.5^(-2147483648) and 1.5^2147483647 overflow.
    EXPECT_EQ(IntPower(2147483647, -1.0), -1.0);
    EXPECT_EQ(IntPower(-2147483647 - 1, -1.0), 1.0);
    EXPECT_EQ(IntPower(2147483647, 0.5), 0.0);
    EXPECT_EQ(IntPower(2147483646, -0.5), 0.0);
    EXPECT_THROW(IntPower(-2147483647 - 1, 0.5), TFloatingPointFault);
    EXPECT_THROW(IntPower(2147483647, 1.5), TFloatingPointFault);
}

}  // namespace
