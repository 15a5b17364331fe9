// Hints for refused formulas: each habit of another language gets its own line, and every line
// tells the truth about the language.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaHints.h"

using namespace surfplot;

namespace {

// The message the engine gives the formula at (0.5, 0.7), compiled and evaluated there.
TFormulaMessage MessageAt(const std::string& formula)
{
    TPostfixCode code{};
    if (const TFormulaMessage message = CompileFormula(formula, code)) return message;
    TFormulaVariables at;
    at.CurrentX = 0.5;
    at.CurrentY = 0.7;
    return EvaluateFormula(at, code).Message;
}

struct THintCase {
    std::string Formula;
    std::optional<std::string> Hint;
};

const THintCase HintCases[] = {
    {"x**2", "hint: write x^2, not x**2"},
    {"e^x", "hint: write exp(x), not e^x"},
    {"E^(-x^2)", "hint: write exp(x), not e^x"},
    {"2*e", "hint: write exp(1), not e (the number e)"},
    {"log(x)", "hint: write ln(x), not log(x) (the natural logarithm)"},
    {"atan(x/y)", "hint: write arctan(x), not atan(x)"},
    {"asin(x)", "hint: write arcsin(x), not asin(x)"},
    {"acos(x)", "hint: write arccos(x), not acos(x)"},
    {"pow(x,2)", "hint: write x^y, not pow(x,y)"},
    {"|x|", "hint: write abs(x), not |x|"},
    {"[x+1]*2", "hint: write (x+1)*2, not [x+1]*2 (round parentheses only)"},
    {"1e-3*x", "hint: write 0.001, not 1e-3 (numbers have no exponent)"},
    {"2.5E4", "hint: write 0.001, not 1e-3 (numbers have no exponent)"},
    {"x+.5", "hint: write 0.5, not .5"},
    {"x^-2", "hint: write x^(-2), not x^-2 (a sign after an operator needs parentheses)"},
    {"x*-y", "hint: write x^(-2), not x^-2 (a sign after an operator needs parentheses)"},
    {"2x", "hint: write 2*x, not 2x (a product needs its *)"},
    {"3sin(x)", "hint: write 2*x, not 2x (a product needs its *)"},
    {"2(x+1)", "hint: write 2*x, not 2x (a product needs its *)"},
    {"(x+1)(y-1)", "hint: write (x+1)*(y-1), not (x+1)(y-1)"},
    {"(x)y", "hint: write (x+1)*(y-1), not (x+1)(y-1)"},
    {"xy", "hint: write x*y, not xy"},
    {"x^2 + y^2", "hint: write x^2+y^2, not x^2 + y^2 (no blanks in formulas)"},
    {"sin x", "hint: write x^2+y^2, not x^2 + y^2 (no blanks in formulas)"},
    // the first habit in the table's order wins
    {"x**2 + 1e-3", "hint: write x^2, not x**2"},
    // refused with no habit of another language: no hint
    {"x+", std::nullopt},
    {"sin(x", std::nullopt},
    {"x$y", std::nullopt},
    {"", std::nullopt},
    {"exp(-x^2-y^2)", std::nullopt},  // the letters of exp are no lone e
    {"sqrt(x)*arctan(y)", std::nullopt},
};

TEST(FormulaHints, EachHabitGetsItsHint)
{
    for (const THintCase& row : HintCases) {
        SCOPED_TRACE("formula: " + row.Formula);
        EXPECT_EQ(FormulaHint(row.Formula), row.Hint);
    }
}

TEST(FormulaHints, EveryHintIsTrue)
{
    for (const TFormulaHabit& habit : FormulaHabits()) {
        const std::string hint(habit.Hint);
        SCOPED_TRACE(hint);
        // "write A, not B" with an optional note in parentheses after B.
        ASSERT_EQ(hint.rfind("write ", 0), 0u);
        const std::size_t comma = hint.find(", not ");
        ASSERT_NE(comma, std::string::npos);
        const std::string written = hint.substr(6, comma - 6);
        std::string refused = hint.substr(comma + 6);
        if (const std::size_t note = refused.find(" ("); note != std::string::npos) refused.resize(note);

        EXPECT_EQ(MessageAt(written).Kind, TMessageKind::None) << written;
        EXPECT_EQ(MessageAt(refused).Kind, TMessageKind::Syntax) << refused;
        // The habit's own example gives its own hint.
        EXPECT_EQ(FormulaHint(refused), "hint: " + hint);
    }
}

}  // namespace

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The README and the man page list every hint the program gives, word for word.
TEST(FormulaHints, ReadmeAndManPageListEveryHint)
{
    const std::string readme = FileText(SURFPLOT_SOURCE_DIR "/README.md");
    std::string manPage = FileText(SURFPLOT_SOURCE_DIR "/share/surfplot.1");
    for (std::size_t at = manPage.find("\\-"); at != std::string::npos; at = manPage.find("\\-", at)) {
        manPage.replace(at, 2, "-");
    }
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(manPage.empty());
    for (const TFormulaHabit& habit : FormulaHabits()) {
        std::string hint = "hint: " + std::string(habit.Hint);
        SCOPED_TRACE(hint);
        EXPECT_NE(manPage.find(hint), std::string::npos);
        // A table cell of the README escapes its bars.
        for (std::size_t at = hint.find('|'); at != std::string::npos; at = hint.find('|', at + 2)) hint.insert(at, "\\");
        EXPECT_NE(readme.find("`" + hint + "`"), std::string::npos);
    }
}

}  // namespace
