// The engine at its limits and far beyond them: the 255 tokens of a code, the 255 entries of the
// operator stack, formulas of 100,000 characters and literals of 400 digits. Each ends with its
// value or its message at once; nothing in the engine recurses or grows with the input.
#include <gtest/gtest.h>

#include <string>

#include "EvaluateText.h"
#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaMessages.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;
using namespace surfplot::testing_formula;

namespace {

std::string Repeat(const std::string& unit, int times)
{
    std::string repeated;
    repeated.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i) repeated += unit;
    return repeated;
}

// `opening` `times` times, then the core, then a ')' for each '(' that `opening` holds.
std::string Nest(const std::string& opening, int times, const std::string& core)
{
    return Repeat(opening, times) + core + std::string(times, ')');
}

struct TLimitCase {
    std::string Name;
    std::string Formula;
    TOutcome Expected;
};

void ExpectOutcomes(const TLimitCase* begin, const TLimitCase* end)
{
    for (const TLimitCase* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->Name);
        const TOutcome outcome = Evaluate(row->Formula, 1.5);
        EXPECT_EQ(outcome.Message, row->Expected.Message);
        if (row->Expected.Message.empty()) {
            EXPECT_EQ(outcome.Value, row->Expected.Value);
        }
    }
}

const std::string Faulty(FaultyExpressionMessage);

// A '(' stays on the operator stack until its ')'; so does every operator, function and unary
// minus below it. Without parentheses only a few operators ever wait at once, one of each rank,
// so only nesting reaches the limit.
TEST(Limits, OperatorStackHolds255PendingEntries)
{
    const TLimitCase rows[] = {
        {"127 negations waiting on '(', then one more before x: 255 pending",
         Nest("-(", 127, "-x"), {1.5, ""}},
        {"128 negations waiting on '(': 256 pending", Nest("-(", 128, "x"), {0.0, Faulty}},
        {"127 functions waiting on '(', then a negation: 255 pending",
         Nest("abs(", 127, "-x"), {1.5, ""}},
        {"128 functions waiting on '(': 256 pending", Nest("abs(", 128, "x"), {0.0, Faulty}},
        {"100 subtractions, 27 negations waiting on '(', one more negation: 255 pending",
         Nest("x-(", 100, Nest("-(", 27, "-x")), {1.5, ""}},
        {"101 subtractions, 27 negations waiting on '(': 256 pending",
         Nest("x-(", 101, Nest("-(", 27, "x")), {0.0, Faulty}},
    };
    ExpectOutcomes(std::begin(rows), std::end(rows));
}

TEST(Limits, StackOverflowLeavesTheCodeAlone)
{
    TPostfixCode code{};
    code.fill({'7', 7.0});
    const TPostfixCode before = code;
    EXPECT_EQ(CompileFormula(Nest("-(", 128, "x"), code).Text, FaultyExpressionMessage);
    EXPECT_EQ(code, before);
}

// Each level of 'x-(' adds an operand and an operator to the code: both limits meet.
TEST(Limits, CodeAndStackFullTogether)
{
    const TLimitCase rows[] = {
        {"255 tokens with 254 pending", Nest("1^(", 127, "1"), {1.0, ""}},
        {"256 tokens with 255 pending", Nest("1^(", 127, "-1"), {0.0, Faulty}},
    };
    ExpectOutcomes(std::begin(rows), std::end(rows));
}

TEST(Limits, FormulasOf100000Characters)
{
    const TLimitCase rows[] = {
        {"a long literal", "x+" + std::string(99997, '0') + "1", {2.5, ""}},
        {"a long fraction", "1." + std::string(99998, '0'), {1.0, ""}},
        {"a long literal in 100 parentheses", Nest("(", 100, "x*" + std::string(99797, '0') + "2"), {3.0, ""}},
        {"one letter run", std::string(100000, 'x'), {0.0, Faulty}},
        {"50,000 terms", "x" + Repeat("+x", 49999) + "+", {0.0, Faulty}},
        {"a literal with 49,999 points", Repeat("1.", 49999) + "11", {0.0, std::string(FaultyNumberMessage)}},
        {"100,000 '(' and no ')'", std::string(100000, '('), {0.0, Faulty}},
        {"a character outside the language at the end", std::string(99999, '1') + "!", {0.0, Faulty}},
    };
    for (const TLimitCase& row : rows) EXPECT_GE(row.Formula.size(), 100000u) << row.Name;
    ExpectOutcomes(std::begin(rows), std::end(rows));
}

TEST(Limits, Parentheses100000Deep)
{
    const TLimitCase rows[] = {
        {"around x", Nest("(", 100000, "x"), {0.0, Faulty}},
        {"each behind a negation", Nest("-(", 100000, "x"), {0.0, Faulty}},
        {"each behind a function", Nest("sin(", 100000, "x"), {0.0, Faulty}},
        {"each behind an operator", Nest("x^(", 100000, "x"), {0.0, Faulty}},
    };
    ExpectOutcomes(std::begin(rows), std::end(rows));
}

TEST(Limits, LiteralsOf400Digits)
{
    const TLimitCase rows[] = {
        {"a whole number overflows", std::string(400, '1'), {0.0, "Floating point overflow"}},
        {"a whole number in a sum overflows", "x+" + std::string(400, '9'), {0.0, "Floating point overflow"}},
        {"a whole number with leading zeros fits", std::string(399, '0') + "7", {7.0, ""}},
        {"a fraction underflows to 0 silently", "0." + std::string(397, '0') + "1", {0.0, ""}},
        {"an underflowing fraction in a sum", "x+0." + std::string(397, '0') + "1", {1.5, ""}},
        {"a fraction of 400 significant digits", "0." + std::string(398, '3'), {1.0 / 3.0, ""}},
        {"a faulty literal", std::string(200, '1') + ".." + std::string(198, '1'),
         {0.0, std::string(FaultyNumberMessage)}},
    };
    ExpectOutcomes(std::begin(rows), std::end(rows));
}

}  // namespace
