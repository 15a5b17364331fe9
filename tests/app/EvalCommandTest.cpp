// surfplot --eval as a person or a script runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "app/ViewKeys.h"
#include "UsageError.h"

using surfplot::testing_process::RunProgram;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::TProgramRun;

namespace {

// Each row gives the arguments and the exact exit code, standard output and standard error
// expected for them.
struct TEvalCase {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Out;
    std::string Error;
};

class EvalCases : public testing::TestWithParam<TEvalCase> {};

// Every argument is prefixed with a space, so {"--eval=x", "--x=1"} shows as " --eval=x --x=1" in
// failure messages.
std::string Shown(const std::vector<std::string>& arguments)
{
    std::string shown;
    for (const std::string& argument : arguments) shown += " " + argument;
    return shown;
}

TEST_P(EvalCases, PrintsTheValueOrTheMessage)
{
    // All three outputs are compared exactly, so a missing trailing newline also fails.
    const TEvalCase& row = GetParam();
    const TProgramRun run = RunProgram(SURFPLOT_BINARY, row.Arguments);
    EXPECT_EQ(run.ExitCode, row.ExitCode) << Shown(row.Arguments);
    EXPECT_EQ(run.Out, row.Out) << Shown(row.Arguments);
    EXPECT_EQ(run.Error, row.Error) << Shown(row.Arguments);
}

// "0,5" and " 0.5 " read as 0.5, giving the first row's value; "2^3^2" giving 64 is (2^3)^2, since
// 2^(3^2) would be 512; "-2^2" giving -4 means the power is taken before the minus; "-x" with no
// `--x` prints "-0", that is, x counts as zero and the sign of negative zero is kept.
INSTANTIATE_TEST_SUITE_P(Values, EvalCases, testing::Values(
    TEvalCase{{"--eval=exp(-x^2-y^2)", "--x=0.5", "--y=0.5"}, 0, "0.6065306597126334\n", ""},
    TEvalCase{{"--eval", "exp(-x^2-y^2)", "--x", "0,5", "--y", " 0.5 "}, 0, "0.6065306597126334\n", ""},
    TEvalCase{{"--eval=2^3^2"}, 0, "64\n", ""},
    TEvalCase{{"--eval=-2^2"}, 0, "-4\n", ""},
    TEvalCase{{"--eval=fa(13)"}, 0, "6227020800\n", ""},
    TEvalCase{{"--eval=x*y", "--y=-1e2", "--x=3"}, 0, "-300\n", ""},
    TEvalCase{{"--eval=-x"}, 0, "-0\n", ""},
    TEvalCase{{"--eval=pi"}, 0, "3.141592653589793\n", ""}));

// Failures exit 1 with empty standard output; syntax messages repeat the formula and put a caret
// under the offending position. A 1 followed by 309 zeros is 1e309, above the largest double, so
// it overflows like 1e400 does.
INSTANTIATE_TEST_SUITE_P(Messages, EvalCases, testing::Values(
    TEvalCase{{"--eval=fa(171)"}, 1, "", "Floating point overflow\n"},
    TEvalCase{{"--eval=fa(3000000000)"}, 1, "", "Invalid floating point operation\n"},
    TEvalCase{{"--eval=1/x"}, 1, "", "Dělení nulou\n"},
    TEvalCase{{"--eval=x+*y"}, 1, "", "Chybny vyraz\nx+*y\n ^\n"},
    TEvalCase{{"--eval="}, 1, "", "Chybny vyraz\n"},
    TEvalCase{{"--eval=1..2"}, 1, "", "Chybne cislo\n1..2\n^\n"},
    TEvalCase{{"--eval=2x"}, 1, "", "Chybný výraz\n2x\n ^\nhint: write 2*x, not 2x (a product needs its *)\n"},
    TEvalCase{{"--eval=1" + std::string(309, '0')}, 1, "", "Floating point overflow\n"},
    TEvalCase{{"--eval=x", "--x=abc"}, 1, "", "--x: 'abc' is not a number\n"},
    TEvalCase{{"--eval=x", "--y="}, 1, "", "--y: '' is not a number\n"},
    TEvalCase{{"--eval=x", "--x=1e400"}, 1, "", "Floating point overflow\n"}));

TEST(CommandLine, HelpAndVersionGoToStandardOutput)
{
    const TProgramRun help = RunProgram(SURFPLOT_BINARY, {"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    // Using `rfind` with start position 0 tests whether the output starts with the prefix.
    EXPECT_EQ(help.Out.rfind("Usage: surfplot [OPTION]...\n", 0), 0u);
    EXPECT_NE(help.Out.find("--render=FILE"), std::string::npos);
    EXPECT_EQ(help.Error, "");

    const TProgramRun version = RunProgram(SURFPLOT_BINARY, {"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out.rfind("surfplot 1.", 0), 0u);
    EXPECT_EQ(version.Error, "");
}

// The closing lines of --help list every key and gesture of the view window, as its F1 window and
// the man page do; no line of the help is wider than 80 columns.
TEST(CommandLine, HelpAndManPageListTheKeysOfTheViewWindow)
{
    const std::string help = RunProgram(SURFPLOT_BINARY, {"--help"}).Out;
    const std::string keys = surfplot::ViewKeysText();
    ASSERT_GE(help.size(), keys.size());
    // The help must end with exactly the same text that `ViewKeysText` returns.
    EXPECT_EQ(help.substr(help.size() - keys.size()), keys);
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

    // The macro and the literal join into one path at compile time.
    std::ifstream file(SURFPLOT_SOURCE_DIR "/share/surfplot.1");
    std::stringstream read;
    read << file.rdbuf();
    std::string manPage = read.str();
    // Each roff escape "\-" becomes a plain "-" so the rows built below match; the search resumes
    // at the replaced character, which can no longer start a match.
    for (std::size_t at = manPage.find("\\-"); at != std::string::npos; at = manPage.find("\\-", at)) {
        manPage.replace(at, 2, "-");
    }
    for (const surfplot::TViewKey& key : surfplot::ViewKeys()) {
        const std::string row = ".B " + std::string(key.Keys) + "\n" + std::string(key.Does) + "\n";
        EXPECT_NE(manPage.find(row), std::string::npos) << row;
    }
}

// A usage error says what is wrong in one line and points to --help, as GNU tools do.
TEST(CommandLine, UnusableCommandLinesSayWhatIsWrongAndExit2)
{
    // Each of these must exit 2 with nothing on standard output, including conflicts such as
    // `--version` with `--help` and `--x` without `--eval`.
    const std::vector<std::vector<std::string>> rows = {
        {"--bogus"}, {"--eval=x", "--eval=y"}, {"--eval"}, {"--eval=x", "stray"}, {"-x"},
        {"--eval=x", "--help"}, {"--x=1"}, {"--help=yes"}, {"--eval=x", "--x"}, {"--version", "--help"},
        {"--version=2"},
    };
    for (const auto& arguments : rows) {
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 2) << Shown(arguments);
        EXPECT_EQ(run.Out, "") << Shown(arguments);
        // The earlier checks stream the arguments themselves; this trace labels
        // `ExpectUsageError`'s own failures.
        SCOPED_TRACE(Shown(arguments));
        ExpectUsageError(run.Error);
    }
    // Two rows are also checked word for word: the one-line reason followed by the pointer to
    // `--help`.
    EXPECT_EQ(RunProgram(SURFPLOT_BINARY, {"--bogus"}).Error,
              "surfplot: unknown option '--bogus'\nTry 'surfplot --help' for more information.\n");
    EXPECT_EQ(RunProgram(SURFPLOT_BINARY, {"--x=1"}).Error,
              "surfplot: option '--x' needs '--eval'\nTry 'surfplot --help' for more information.\n");
}

}  // namespace
