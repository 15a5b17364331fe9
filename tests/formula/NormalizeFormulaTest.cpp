/*
 * Checks NormalizeFormula against a table of formulas, where each case expects either a code
 * string, shown through the Readable notation, or FaultyExpressionMessage. The Encoding cases show
 * that function names match in any case and become one code each, letters are uppercased, a
 * decimal comma becomes a dot, a unary plus is dropped and a unary minus gets its own code. The
 * Faults cases cover spaces, unknown names, adjacent letters, two operators in a row, exponents
 * and a bare leading or trailing point. Two more tests tie the function codes to the notation and
 * check that the argument is left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "CodeNotation.h"
#include "formula/FormulaMessages.h"
#include "formula/NormalizeFormula.h"

using namespace surfplot;
using surfplot::testing_notation::Readable;

namespace {

struct TNormalizeCase {
    std::string Formula;
    std::string CodeString;  // readable notation, or the error text
};

class NormalizeFormulaCases : public testing::TestWithParam<TNormalizeCase> {};

TEST_P(NormalizeFormulaCases, GivesCodeStringOrError)
{
    const std::string result = NormalizeFormula(GetParam().Formula);
    // The result goes through Readable before the comparison, so codes appear in bracketed form;
    // the error text has to come out of Readable unchanged to equal Faulty.
    EXPECT_EQ(Readable(result), GetParam().CodeString) << "formula '" << GetParam().Formula << "'";
}

const std::string Faulty(FaultyExpressionMessage);

// Some accepted texts are not well-formed formulas, such as "x+", ")x(", "1..2" and "()": at this
// step they are encoded, not refused.
INSTANTIATE_TEST_SUITE_P(Encoding, NormalizeFormulaCases, testing::Values(
    TNormalizeCase{"exp(-x^2-y^2)", "[EXP]([neg]X^2-Y^2)"},
    TNormalizeCase{"Sin(x)", "[SIN](X)"}, TNormalizeCase{"SIN(X)", "[SIN](X)"}, TNormalizeCase{"sin(x)", "[SIN](X)"},
    TNormalizeCase{"2,5*x", "2.5*X"}, TNormalizeCase{"+x", "X"}, TNormalizeCase{"-x", "[neg]X"},
    TNormalizeCase{"pi", "P"}, TNormalizeCase{"pi(2)", "P(2)"}, TNormalizeCase{"2pi", "2P"},
    TNormalizeCase{"x+", "X+"}, TNormalizeCase{"*x", "*X"},
    TNormalizeCase{"x^(-2)", "X^([neg]2)"}, TNormalizeCase{"-(-x)", "[neg]([neg]X)"},
    TNormalizeCase{"0.5", "0.5"}, TNormalizeCase{"1..2", "1..2"}, TNormalizeCase{"1.2.3", "1.2.3"},
    TNormalizeCase{"sin()", "[SIN]()"}, TNormalizeCase{"2x", "2X"}, TNormalizeCase{"x2", "X2"},
    TNormalizeCase{"sqr(x)", "[SQR](X)"}, TNormalizeCase{"sqrt(x)", "[SQRT](X)"},
    TNormalizeCase{"abs(x)", "[ABS](X)"}, TNormalizeCase{"arcsin(x)", "[ARCSIN](X)"},
    TNormalizeCase{"arccos(k)+arctan(n)", "[ARCCOS](K)+[ARCTAN](N)"},
    TNormalizeCase{"ln(r)*tan(t)/fa(z)", "[LN](R)*[TAN](T)/[FA](Z)"},
    TNormalizeCase{"s*n", "S*N"}, TNormalizeCase{"s-r", "S-R"}, TNormalizeCase{"x*s", "X*S"},
    TNormalizeCase{"(+x)", "(X)"}, TNormalizeCase{"x+(+y)", "X+(Y)"},
    TNormalizeCase{")x(", ")X("}, TNormalizeCase{"2,5", "2.5"}, TNormalizeCase{"1,2,3", "1.2.3"},
    TNormalizeCase{"()", "()"}));

INSTANTIATE_TEST_SUITE_P(Faults, NormalizeFormulaCases, testing::Values(
    TNormalizeCase{"", Faulty}, TNormalizeCase{"sin x", Faulty}, TNormalizeCase{"x y", Faulty},
    TNormalizeCase{" x", Faulty}, TNormalizeCase{"log(x)", Faulty}, TNormalizeCase{"\xC3\xA1", Faulty},
    TNormalizeCase{"x+-y", Faulty}, TNormalizeCase{"x*-y", Faulty}, TNormalizeCase{"x^-2", Faulty},
    TNormalizeCase{"--x", Faulty}, TNormalizeCase{"x+)", Faulty},
    TNormalizeCase{".5", Faulty}, TNormalizeCase{"5.", Faulty}, TNormalizeCase{"x*.5", Faulty},
    TNormalizeCase{"(.5)", Faulty}, TNormalizeCase{"1e5", Faulty}, TNormalizeCase{"e", Faulty},
    TNormalizeCase{"2E3", Faulty}, TNormalizeCase{"sinx", Faulty}, TNormalizeCase{"sin2", Faulty},
    TNormalizeCase{"sin", Faulty}, TNormalizeCase{"x+sin", Faulty}, TNormalizeCase{"pix", Faulty},
    TNormalizeCase{"xy", Faulty}, TNormalizeCase{"(x", Faulty}, TNormalizeCase{"sin(x", Faulty},
    TNormalizeCase{"b", Faulty}, TNormalizeCase{"i", Faulty}, TNormalizeCase{"o(x)", Faulty},
    TNormalizeCase{"q", Faulty}, TNormalizeCase{"x\ty", Faulty}, TNormalizeCase{std::string("x\0", 2), Faulty}));

TEST(FunctionNames, CodesAreThoseOfTheAlphabet)
{
    for (const TFunctionName& entry : FunctionNames) {
        SCOPED_TRACE(std::string(entry.Name));
        // PI is the one name whose code is the plain letter P, as in the "pi" cases above, so it
        // has no bracketed form.
        if (entry.Name == "PI") {
            EXPECT_EQ(entry.Code, 'P');
        } else {
            EXPECT_EQ(Readable(std::string(1, static_cast<char>(entry.Code))), "[" + std::string(entry.Name) + "]");
        }
    }
}

TEST(NormalizeFormula, LeavesTheCallersTextUnchanged)
{
    const std::string text = "sin(x),5";
    // The argument holds a decimal comma, which the encoding turns into a dot only in its own
    // result.
    NormalizeFormula(text);
    EXPECT_EQ(text, "sin(x),5");
}

}  // namespace
