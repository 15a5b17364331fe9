// The program run as a child where its writes fail: under a file size limit, with the signal it
// raises delivered as `ulimit -f` delivers it. It never dies of a signal; it says what failed and
// exits with a code.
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

}  // namespace
