// Where a syntax message is blamed: --eval and --render write the message, then the formula as
// typed and a mark under the character the formula engine's check failed at.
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
};

const TMarkCase MarkCases[] = {
    // a character the language lacks: that character
    {"sin x", "Chybny vyraz", 3},
    {"x$y", "Chybny vyraz", 1},
    {"log(x)", "Chybny vyraz", 2},
    {"x\xC2\xB7y", "Chybny vyraz", 1},         // x·y: columns count characters, not bytes
    {"\xC3\xA1+x$y", "Chybny vyraz", 0},       // á+x$y: the first such character
    {"(x+y)*\xC3\xA1", "Chybny vyraz", 6},
    // an operator followed by a character that may not follow it: the operator
    {"x+*y", "Chybny vyraz", 1},
    {"(x-)", "Chybny vyraz", 2},
    {"2^^3", "Chybny vyraz", 1},
    // a misplaced '.': the '.'
    {".5", "Chybny vyraz", 0},
    {"x+5.", "Chybny vyraz", 3},
    {"x.y", "Chybny vyraz", 1},
    // a letter run that is no name or lacks its '(': its first letter
    {"x+foo(y)", "Chybny vyraz", 2},
    {"sinx", "Chybny vyraz", 0},
    {"2*sin x", "Chybny vyraz", 5},            // the blank comes first: every character is checked first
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
    {"x+", "Chybný výraz", std::nullopt},      // the evaluator's message
    {"2x", "Chybný výraz", std::nullopt},
};

std::string ExpectedError(const TMarkCase& row)
{
    std::string error = row.Message + "\n";
    if (row.Column) error += row.Formula + "\n" + std::string(*row.Column, ' ') + "^\n";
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
