// The program run as a child where its writes fail: under a file size limit, with the signal it
// raises delivered as `ulimit -f` delivers it, and with standard output or error closed or a pipe
// that nobody reads. It never dies of a signal; it says what failed and exits with a code.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"

using namespace surfplot::testing_process;
using namespace surfplot::testing_files;

namespace {

std::string Shown(const std::vector<std::string>& arguments)
{
    std::string shown;
    for (const std::string& argument : arguments) shown += " " + argument;
    return shown;
}

// Every picture is larger than this, the size `ulimit -f 1` allows.
constexpr long FileSizeLimit = 1024;

// From the command line, the message goes to stderr; in the window it is the error box's text,
// which the test's window module prints on stdout (SavePictureWindow.cpp).
TEST(WriteFailure, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile)
{
    const std::string old = "OLD";
    for (const char* name : {"out.png", "out.ppm", "out.svg", "out.pdf"}) {
        for (const bool window : {false, true}) {
            SCOPED_TRACE(std::string(name) + (window ? " by Save Picture" : " by --render"));
            const TTempFolder folder("surfplot-file-size-limit");
            const std::string path = folder.PathOf(name);
            WriteBytes(path, old);

            TRunSetup setup;
            setup.FileSizeLimit = FileSizeLimit;
            if (window) setup.Environment = {"QT_QPA_PLATFORM=offscreen", "SURFPLOT_TEST_SAVE=" + path};
            const TProgramRun run = window ? RunProgram(SURFPLOT_SAVE_WINDOW_BINARY, {}, setup)
                                           : RunProgram(SURFPLOT_BINARY, {"--render", path}, setup);

            EXPECT_EQ(run.Signal, 0) << strsignal(run.Signal);
            EXPECT_EQ(run.ExitCode, 1);
            const std::string message = "Cannot write '" + path + "': File too large\n";
            EXPECT_EQ(window ? run.Out : run.Error, message);
            EXPECT_EQ(ReadBytes(path), old) << "the old file was changed";
            EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{name}) << "a temporary file was left behind";
        }
    }
}

// Output that cannot be delivered is a failure, exit 1, explained on stderr unless the reader
// closed the pipe. A message that cannot be delivered leaves the exit code as it was.
TEST(WriteFailure, ClosedOrBrokenStandardStreamsEndWithAnExitCode)
{
    const std::string badOut = "surfplot: cannot write to standard output: Bad file descriptor\n";
    const struct {
        std::vector<std::string> Arguments;
        TStream Out;
        TStream Error;
        int ExitCode;
        std::string OutText;    // when collected
        std::string ErrorText;  // when collected
    } rows[] = {
        {{"--help"}, TStream::BrokenPipe, TStream::Collected, 1, "", ""},
        {{"--version"}, TStream::BrokenPipe, TStream::Collected, 1, "", ""},
        {{"--eval=x"}, TStream::BrokenPipe, TStream::Collected, 1, "", ""},
        {{"--help"}, TStream::Closed, TStream::Collected, 1, "", badOut},
        {{"--eval=x"}, TStream::Closed, TStream::Collected, 1, "", badOut},
        {{"--eval=x"}, TStream::Closed, TStream::Closed, 1, "", ""},
        {{"--eval=x"}, TStream::BrokenPipe, TStream::BrokenPipe, 1, "", ""},
        {{"--eval=x"}, TStream::Collected, TStream::Closed, 0, "0\n", ""},
        {{"--eval=x"}, TStream::Collected, TStream::BrokenPipe, 0, "0\n", ""},
        {{"--eval=1/x"}, TStream::Collected, TStream::Closed, 1, "", ""},
        {{"--eval=1/x"}, TStream::Collected, TStream::BrokenPipe, 1, "", ""},
        {{"--bogus"}, TStream::Collected, TStream::BrokenPipe, 2, "", ""},
        {{"--bogus"}, TStream::Collected, TStream::Closed, 2, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Shown(row.Arguments));
        TRunSetup setup;
        setup.Out = row.Out;
        setup.Error = row.Error;
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, row.Arguments, setup);
        EXPECT_EQ(run.Signal, 0) << strsignal(run.Signal);
        EXPECT_EQ(run.ExitCode, row.ExitCode);
        EXPECT_EQ(run.Out, row.OutText);
        EXPECT_EQ(run.Error, row.ErrorText);
    }
}

}  // namespace
