// Where a syntax message is blamed: --eval and --render write the message, then the formula as
// typed and a mark under the character the formula engine's check failed at, then a hint when the
// formula shows a habit of another language.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RunProgram.h"
#include "TestFiles.h"

using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;

namespace {

struct TMarkCase {
    std::string Formula;
    std::string Message;
    std::optional<int> Column;  // none: no single character is to blame
    std::string Hint = {};      // the hint line, when the formula shows a habit of another language
};

const TMarkCase MarkCases[] = {
    // a character the language lacks: that character
    {"sin x", "Chybny vyraz", 3, "hint: write x^2+y^2, not x^2 + y^2 (no blanks in formulas)"},
    {"x$y", "Chybny vyraz", 1},
    {"log(x)", "Chybny vyraz", 2, "hint: write ln(x), not log(x) (the natural logarithm)"},
    {"x\xC2\xB7y", "Chybny vyraz", 1},         // x·y: columns count characters, not bytes
    {"\xC3\xA1+x$y", "Chybny vyraz", 0},       // á+x$y: the first such character
    {"(x+y)*\xC3\xA1", "Chybny vyraz", 6},
    // an operator followed by a character that may not follow it: the operator
    {"x+*y", "Chybny vyraz", 1},
    {"(x-)", "Chybny vyraz", 2},
    {"2^^3", "Chybny vyraz", 1},
    // a misplaced '.': the '.'
    {".5", "Chybny vyraz", 0, "hint: write 0.5, not .5"},
    {"x+5.", "Chybny vyraz", 3},
    {"x.y", "Chybny vyraz", 1},
    // a letter run that is no name or lacks its '(': its first letter
    {"x+foo(y)", "Chybny vyraz", 2},
    {"sinx", "Chybny vyraz", 0},
    {"2*sin x", "Chybny vyraz", 5, "hint: write x^2+y^2, not x^2 + y^2 (no blanks in formulas)"},            // the blank comes first: every character is checked first
    {"x*exp", "Chybny vyraz", 2},
    {"b", "Chybny vyraz", 0},
    // a ')' with no '(' before it: that ')'
    {"x)+(y", "Chybny vyraz", 1},
    {"(x))+((y)", "Chybny vyraz", 3},
    // a faulty number: its first digit
    {"1..2", "Chybne cislo", 0},
    {"x+1,2.5", "Chybne cislo", 2},
    // no single character to blame
    {"sin(x", "Chybny vyraz", std::nullopt},
    {"(x+y))", "Chybny vyraz", std::nullopt},
    {"", "Chybny vyraz", std::nullopt},
    // the evaluator's message: an operand missing at the end, after the last character; an operator
    // or ')' where an operand belongs; a second operand beside a first
    {"x+", "Chybný výraz", 2},
    {"-", "Chybný výraz", 1},
    {"sin(y)*", "Chybný výraz", 7},
    {"*x", "Chybný výraz", 0},
    {"x+(*y)", "Chybný výraz", 3},
    {"()", "Chybný výraz", 1},
    {"sin()", "Chybný výraz", 4},
    {"2x", "Chybný výraz", 1, "hint: write 2*x, not 2x (a product needs its *)"},
    {"2sin(x)", "Chybný výraz", 1, "hint: write 2*x, not 2x (a product needs its *)"},
    {"(x+1)(y-1)", "Chybný výraz", 5, "hint: write (x+1)*(y-1), not (x+1)(y-1)"},
};

std::string ExpectedError(const TMarkCase& row)
{
    std::string error = row.Message + "\n";
    if (row.Column) error += row.Formula + "\n" + std::string(*row.Column, ' ') + "^\n";
    if (!row.Hint.empty()) error += row.Hint + "\n";
    return error;
}

TEST(SyntaxMark, EvalAndRenderMarkTheCharacterBlamed)
{
    const surfplot::testing_files::TTempFolder folder{"surfplot-syntax-mark"};
    for (const TMarkCase& row : MarkCases) {
        SCOPED_TRACE("formula: " + row.Formula);
        const TProgramRun eval = RunProgram(SURFPLOT_BINARY, {"--eval=" + row.Formula});
        EXPECT_EQ(eval.ExitCode, 1);
        EXPECT_EQ(eval.Error, ExpectedError(row));
        const TProgramRun render =
            RunProgram(SURFPLOT_BINARY, {"--render", folder.PathOf("mark.png"), "--formula=" + row.Formula});
        EXPECT_EQ(render.ExitCode, 1);
        EXPECT_EQ(render.Error, ExpectedError(row));
    }
}

}  // namespace
