/*
 * Checks that CompileFormula turns formula text into a fixed-size postfix code, or refuses it with
 * a syntax message. Parameterised cases compare the code in readable notation. Other tests check
 * the end markers behind the code, that failures leave the code untouched, the limits on tokens
 * and pending operators, and ScanOperand on its own. Codes start as Sentinel(), so comparing them
 * with a fresh Sentinel() afterwards shows whether compilation wrote anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CodeNotation.h"
#include "formula/CompileFormula.h"
#include "formula/FormulaMessages.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;
using surfplot::testing_notation::Readable;

namespace {

// A code that compilation must not touch when it fails early.
TPostfixCode Sentinel()
{
    TPostfixCode code{};
    code.fill({'7', 7.0});
    return code;
}

struct TCompileCase {
    std::string Formula;
    std::string Tokens;  // readable notation
};

class CompileFormulaCases : public testing::TestWithParam<TCompileCase> {};

TEST_P(CompileFormulaCases, GivesPostfixCode)
{
    // Starting from the sentinel makes Readable show stray 7 tokens if no end marker followed the
    // compiled tokens.
    TPostfixCode code = Sentinel();
    const TFormulaMessage message = CompileFormula(GetParam().Formula, code);
    EXPECT_FALSE(message) << "formula '" << GetParam().Formula << "': " << message.Text;
    EXPECT_EQ(Readable(code), GetParam().Tokens) << "formula '" << GetParam().Formula << "'";
}

// Equal ranks group left to right even for '^': 2^3^2 gives $2 $3 ^ $2 ^. Unary minus binds looser
// than '^' and '*' but tighter than '+', so -x*y negates the product while -x+y negates only x. A
// comma reads as a decimal point, and pi shows as $3.141593 only because ShortNumber trims
// std::to_string's six decimals.
INSTANTIATE_TEST_SUITE_P(Precedence, CompileFormulaCases, testing::Values(
    TCompileCase{"exp(-x^2-y^2)", "X $2 ^ [neg] Y $2 ^ - [EXP]"},
    TCompileCase{"x-y-z", "X Y - Z -"}, TCompileCase{"x/y*z", "X Y / Z *"},
    TCompileCase{"2^3^2", "$2 $3 ^ $2 ^"},
    TCompileCase{"-x^2", "X $2 ^ [neg]"}, TCompileCase{"-x+y", "X [neg] Y +"}, TCompileCase{"-x*y", "X Y * [neg]"},
    TCompileCase{"x*(y+z)", "X Y Z + *"},
    TCompileCase{"sin(x)^2", "X [SIN] $2 ^"}, TCompileCase{"2^sin(x)", "$2 X [SIN] ^"},
    TCompileCase{"-sin(x)", "X [SIN] [neg]"}, TCompileCase{"sin(x)*cos(x)", "X [SIN] X [COS] *"},
    TCompileCase{"sqrt(abs(x*y))+ln(1+x^2)", "X Y * [ABS] [SQRT] $1 X $2 ^ + [LN] +"},
    TCompileCase{"pi", "$3.141593"}, TCompileCase{"2,5", "$2.5"}, TCompileCase{"007", "$7"},
    TCompileCase{"k+n+r+s+t+z", "K N + R + S + T + Z +"}));

// Texts the normaliser admits although they lack operands or operators.
INSTANTIATE_TEST_SUITE_P(Degenerate, CompileFormulaCases, testing::Values(
    TCompileCase{"x+", "X +"}, TCompileCase{"*x", "X *"}, TCompileCase{"-", "[neg]"},
    TCompileCase{"2x", "$2 X"}, TCompileCase{"x(2)", "X $2"}, TCompileCase{"(x)(y)", "X Y"},
    TCompileCase{"pi(2)", "$3.141593 $2"}, TCompileCase{"sin()", "[SIN]"},
    TCompileCase{"sin(x)cos(x)", "X [SIN] X [COS]"}, TCompileCase{"()", ""}));

// The bit pattern is compared through memcpy, so the value must match to the last bit, not merely
// within a tolerance.
TEST(CompileFormula, PiIsTheDoubleNearestToPi)
{
    TPostfixCode code{};
    CompileFormula("pi", code);
    std::uint64_t bits;
    std::memcpy(&bits, &code[0].Value, sizeof bits);
    EXPECT_EQ(bits, 0x400921FB54442D18u);
}

// After "x" only entry 0 holds a token, and every later entry the sentinel filled must become '%'
// with value 0.0; "()" yields no tokens, so the whole array turns into end markers.
TEST(CompileFormula, EveryEntryBehindTheCodeIsAnEndMarker)
{
    TPostfixCode code = Sentinel();
    CompileFormula("x", code);
    EXPECT_EQ(code[0], (TPostfixToken{'X', 0.0}));
    for (int i = 1; i < PostfixCodeSize; ++i) EXPECT_EQ(code[i], (TPostfixToken{'%', 0.0})) << i;

    CompileFormula("()", code);
    for (const TPostfixToken& token : code) EXPECT_EQ(token, (TPostfixToken{'%', 0.0}));
}

struct TFailureCase {
    std::string Formula;
    std::string_view Error;
    bool CodeWritten;
};

TEST(CompileFormula, FailuresAndWhetherTheCodeIsWritten)
{
    const TFailureCase rows[] = {
        {"x+*y", FaultyExpressionMessage, false},
        {"", FaultyExpressionMessage, false},
        {"1..2", FaultyNumberMessage, false},
        {"1.2.3", FaultyNumberMessage, false},
        {"x+1.2.3", FaultyNumberMessage, false},
        {")x(", FaultyExpressionMessage, false},
        {"x)+(y", FaultyExpressionMessage, false},
    };
    for (const TFailureCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        TPostfixCode code = Sentinel();
        const TFormulaMessage message = CompileFormula(row.Formula, code);
        EXPECT_EQ(message.Kind, TMessageKind::Syntax);
        EXPECT_EQ(message.Text, row.Error);
        // Every row has CodeWritten false, so each failure, even x+1.2.3 whose valid x precedes
        // the bad number, must leave the sentinel intact.
        EXPECT_EQ(code == Sentinel(), !row.CodeWritten);
    }
}

// Sum(n) has n operands and n-1 pluses, 2n-1 tokens: Sum(128) gives 255, last '+' at index 254 and
// end marker at 255; Sum(129) gives 257 and is refused.
std::string Sum(int terms)
{
    std::string formula = "x";
    for (int i = 1; i < terms; ++i) formula += "+x";
    return formula;
}

TEST(CompileFormula, CodeHoldsAtMost255Tokens)
{
    TPostfixCode code = Sentinel();
    EXPECT_FALSE(CompileFormula(Sum(128), code));
    EXPECT_EQ(code[254], (TPostfixToken{'+', 0.0}));
    EXPECT_EQ(code[255], (TPostfixToken{'%', 0.0}));

    TPostfixCode untouched = Sentinel();
    EXPECT_EQ(CompileFormula(Sum(129), untouched).Text, FaultyExpressionMessage);
    EXPECT_EQ(untouched, Sentinel());
}

TEST(CompileFormula, OperatorStackHoldsAtMost255Entries)
{
    TPostfixCode code = Sentinel();
    // Parentheses add no tokens, so 255 nested pairs compile to the single token X, while 256
    // overflow the operator stack.
    EXPECT_FALSE(CompileFormula(std::string(255, '(') + "x" + std::string(255, ')'), code));
    EXPECT_EQ(Readable(code), "X");

    EXPECT_EQ(CompileFormula(std::string(256, '(') + "x" + std::string(256, ')'), code).Text,
              FaultyExpressionMessage);
}

TEST(CompileFormula, LiteralBeyondTheDoubleRangeRaisesOverflow)
{
    TPostfixCode code = Sentinel();
    // 1 followed by 309 zeros is 10^309, above the largest double; the fault is thrown, not
    // returned as a message, and the code is untouched.
    EXPECT_THROW(CompileFormula("1" + std::string(309, '0'), code), TFloatingPointFault);
    EXPECT_EQ(code, Sentinel());
}

struct TScanCase {
    std::string CodeString;
    std::size_t Position;
    TScannedOperand Expected;
};

TEST(ScanOperand, ReadsNumbersAndCodesWithoutMoving)
{
    // Positions count from 1: in X+12.5*Y position 3 is the '1', a '$' of 12.5 spanning 4
    // characters, and position 9 lies past the 8 characters. A run like 1..2 comes back as '#'
    // with its full length.
    const TScanCase rows[] = {
        {"X+12.5*Y", 3, {true, '$', 12.5, 4}},
        {"X+12.5*Y", 1, {true, 'X', 0.0, 0}},
        {"X+12.5*Y", 7, {true, '*', 0.0, 0}},
        {"X+12.5*Y", 9, {false, '\0', 0.0, 0}},
        {"1..2", 1, {true, '#', 12.0, 4}},
        {"(007)", 2, {true, '$', 7.0, 3}},
    };
    for (const TScanCase& row : rows) {
        SCOPED_TRACE(row.CodeString + " at " + std::to_string(row.Position));
        const TScannedOperand item = ScanOperand(row.CodeString, row.Position);
        EXPECT_EQ(item.Found, row.Expected.Found);
        if (!item.Found) continue;
        EXPECT_EQ(item.Kind, row.Expected.Kind);
        if (item.Kind == '$') {
            EXPECT_EQ(item.Value, row.Expected.Value);
        }
        if (item.Kind == '$' || item.Kind == '#') {
            EXPECT_EQ(item.Length, row.Expected.Length);
        }
    }
}

}  // namespace
