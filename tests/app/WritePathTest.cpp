// The program run as a child where writing its picture meets the system's limits and odd targets:
// memory running out (`ulimit -v`), a target that is a device or a pipe, a signal that ends the
// program while it writes, and option texts that are not UTF-8 or hold control characters. The old
// file is kept byte for byte and no temporary file is left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"

using namespace surfplot::testing_process;
using namespace surfplot::testing_files;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

const std::string Old = "OLD";

// Memory that runs out at the picture's buffer, or later at its encoding, ends the run with one
// line naming the file and its size: never a formula message, never a picture with parts left out.
TEST(WritePath, OutOfMemoryKeepsTheOldFile)
{
    if (UnderAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more than any limit here";
    const struct {
        const char* Name;
        long KiB;  // as `ulimit -v` takes it
        std::vector<std::string> Options;
    } rows[] = {
        {"out.png", 300000, {}},  // the 200 MB raster fits, its encoding does not
        {"out.ppm", 300000, {}},
        {"out.svg", 300000, {}},
        {"out.pdf", 300000, {}},
        {"out.png", 150000, {}},  // the raster itself does not fit
        {"out.png", 300000, {"--hidden-lines=remove", "--axes"}},
        {"out.png", 300000, {"--surface=filled", "--contours=5"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Name) + " within " + std::to_string(row.KiB) + " KiB" +
                     testing::PrintToString(row.Options));
        const TTempFolder folder("surfplot-out-of-memory");
        const std::string path = folder.PathOf(row.Name);
        WriteBytes(path, Old);
        TRunSetup setup;
        setup.AddressSpaceLimit = row.KiB * 1024;
        std::vector<std::string> arguments = {"--render", path, "--size=8192x8192"};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments, setup);

        EXPECT_EQ(run.Signal, 0) << strsignal(run.Signal);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Error, "surfplot: out of memory while drawing '" + path + "' (8192 x 8192)\n");
        EXPECT_EQ(ReadBytes(path), Old) << "the old file was changed";
        EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{row.Name}) << "a temporary file was left behind";
    }
}

// What stands at the target after a run: its kind and, for a link, where it leads.
std::string Described(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return "nothing";
    if (S_ISLNK(status.st_mode)) return "a link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISREG(status.st_mode)) return "a regular file";
    return "something else";
}

// A device or a FIFO, named or reached through a link, is never replaced by a regular file: the
// run is refused before anything is drawn. The devices are reached only through links made in a
// folder of the test's own, and only the two that take writes harmlessly.
TEST(WritePath, TargetsThatAreNotRegularFilesAreRefused)
{
    const struct {
        const char* Kind;
        const char* Name;
        bool Window;  // saved by Save Picture in the window instead of by --render
    } rows[] = {
        {"fifo", "out.png", false},     {"fifo", "out.svg", false},       {"/dev/full", "out.png", false},
        {"/dev/full", "out.pdf", false}, {"/dev/null", "out.ppm", false}, {"fifo", "out.png", true},
        {"/dev/null", "out.svg", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Name) + " as " + row.Kind + (row.Window ? " by Save Picture" : ""));
        const TTempFolder folder("surfplot-not-regular");
        const std::string path = folder.PathOf(row.Name);
        const bool fifo = std::string(row.Kind) == "fifo";
        ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : symlink(row.Kind, path.c_str()), 0) << strerror(errno);
        const std::string before = Described(path);

        TRunSetup setup;
        if (row.Window) setup.Environment = {"QT_QPA_PLATFORM=offscreen", "SURFPLOT_TEST_SAVE=" + path};
        const TProgramRun run = row.Window ? RunProgram(SURFPLOT_SAVE_WINDOW_BINARY, {}, setup)
                                           : RunProgram(SURFPLOT_BINARY, {"--render", path}, setup);

        EXPECT_EQ(run.Signal, 0) << strsignal(run.Signal);
        EXPECT_EQ(run.ExitCode, 1);
        const std::string message = "'" + path + "' is not a regular file\n";
        EXPECT_EQ(row.Window ? run.Out : run.Error, row.Window ? message : "surfplot: " + message);
        EXPECT_EQ(Described(path), before);
        EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{row.Name}) << "a temporary file was left behind";
    }
}

// --render=- writes the picture that a file would hold to standard output, in --format's format.
TEST(WritePath, StandardOutputTakesThePictureOfTheFormatAsked)
{
    const TTempFolder folder("surfplot-standard-output");
    for (const char* format : {"png", "ppm", "svg", "pdf"}) {
        SCOPED_TRACE(format);
        const std::string path = folder.PathOf(std::string("out.") + format);
        const std::vector<std::string> options = {"--size=64x48", "--axes", "--title=Z"};
        std::vector<std::string> toFile = {"--render", path};
        toFile.insert(toFile.end(), options.begin(), options.end());
        ASSERT_EQ(RunProgram(SURFPLOT_BINARY, toFile).ExitCode, 0);
        std::vector<std::string> toOutput = {"--render=-", std::string("--format=") + format};
        toOutput.insert(toOutput.end(), options.begin(), options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, toOutput);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Error, "");
        EXPECT_TRUE(run.Out == ReadBytes(path)) << "standard output differs from the file";
    }
    // An output that cannot be written is a failure, as for any other output.
    TRunSetup closed;
    closed.Out = TStream::Closed;
    const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render=-", "--format=png", "--size=16x16"}, closed);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Error, "surfplot: cannot write to standard output: Bad file descriptor\n");
}

// The temporary file the picture is written to is there for a moment only: the test waits for it.
// True when it appeared (the signal was sent then), false when the program ended first.
bool SignalWhenTemporaryFileAppears(int child, const TTempFolder& folder, const std::string& name, int signal)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const std::string& entry : Listing(folder.Path())) {
            if (entry.rfind(name + ".", 0) == 0) return kill(child, signal) == 0;
        }
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// A signal that ends the program while it writes removes the temporary file, keeps the old file,
// and ends the program as the signal would have: killed by it.
TEST(WritePath, EndingSignalsWhileWritingRemoveTheTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const TTempFolder folder("surfplot-signal");
        const std::string name = "out.ppm";  // 200 MB: written for long enough to be caught
        const std::string path = folder.PathOf(name);
        WriteBytes(path, Old);
        bool caught = false;
        TRunSetup setup;
        setup.WhileRunning = [&](int child) { caught = SignalWhenTemporaryFileAppears(child, folder, name, signal); };
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render", path, "--size=8192x8192"}, setup);

        ASSERT_TRUE(caught) << "the program ended before its temporary file was seen";
        EXPECT_EQ(run.Signal, signal) << "exit code " << run.ExitCode;
        EXPECT_EQ(ReadBytes(path), Old) << "the old file was changed";
        EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{name}) << "a temporary file was left behind";
    }
}

// Every option's text but a file name must be UTF-8: anything else is a usage error naming the
// option, and nothing is written. A file name is taken as its bytes are.
TEST(WritePath, OptionTextsThatAreNotUtf8AreUsageErrors)
{
    const struct {
        std::vector<std::string> Options;
        const char* Option;
    } rows[] = {
        {{"--axes", "--title=\xff"}, "--title"},
        {{"--formula=x+\xc3"}, "--formula"},               // a character cut short
        {{"--formula=\xc0\xaf"}, "--formula"},             // an overlong '/'
        {{"--x1=-5\xed\xa0\x80"}, "--x1"},                 // a surrogate
        {{"--contour-levels=0,\xf4\x90\x80\x80"}, "--contour-levels"},  // beyond U+10FFFF
        {{"--colour=red\x80"}, "--colour"},
    };
    const TTempFolder folder("surfplot-utf8");
    const std::string path = folder.PathOf("out.png");
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Options));
        WriteBytes(path, Old);
        std::vector<std::string> arguments = {"--render", path};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
        EXPECT_NE(run.Error.find(std::string("option '") + row.Option + "' takes UTF-8 text"), std::string::npos)
            << run.Error;
        EXPECT_EQ(ReadBytes(path), Old);
    }
    const TProgramRun eval = RunProgram(SURFPLOT_BINARY, {"--eval=\xff"});
    EXPECT_EQ(eval.ExitCode, 2);
    EXPECT_EQ(eval.Error, "surfplot: option '--eval' takes UTF-8 text, not '\\xff'\n"
                          "Try 'surfplot --help' for more information.\n");

    const std::string bytesName = folder.PathOf("\xff\xfe.png");
    const TProgramRun named = RunProgram(SURFPLOT_BINARY, {"--render", bytesName, "--size=16x16"});
    EXPECT_EQ(named.ExitCode, 0) << named.Error;
    EXPECT_EQ(ReadBytes(bytesName).substr(1, 3), "PNG");
}

// A usage error is one line whatever the value: characters that are not printable are escaped.
TEST(WritePath, UsageErrorsShowControlCharactersEscaped)
{
    const struct {
        std::string Argument;
        std::string Shown;
    } rows[] = {
        {"--steps=1\n2", "not '1\\n2'"},
        {"--size=16x16\x1b[2J", "not '16x16\\x1b[2J'"},
        {"--view=1\t2\r", "not '1\\t2\\r'"},
        {"--bogus\x07", "unknown option '--bogus\\x07'"},
        {"--hidden-lines=\xc2\x9b" "2J", "not '\\xc2\\x9b2J'"},  // C1 control, CSI
        {"--steps=\xc3\xa1", "not '\xc3\xa1'"},                   // printable, kept
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Argument));
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render=out.png", row.Argument});
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
        EXPECT_NE(run.Error.find(row.Shown), std::string::npos) << run.Error;
        EXPECT_EQ(run.Error.find('\x1b'), std::string::npos);
    }
}

// --render=- needs --format and a standard output that is no terminal, and --format goes only
// with it.
TEST(WritePath, FormatGoesWithStandardOutputOnly)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--render=-"},
        {"--render=out.png", "--format=png"},
        {"--render=-", "--format=gif"},
        {"--eval=x", "--format=png"},
    };
    for (const auto& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
        EXPECT_EQ(run.Out, "");
    }
    // Alone, it names the option it needs.
    const TProgramRun alone = RunProgram(SURFPLOT_BINARY, {"--format=png"});
    EXPECT_EQ(alone.ExitCode, 2);
    EXPECT_NE(alone.Error.find("option '--format' needs '--render'"), std::string::npos) << alone.Error;
    // A picture is never sent to a terminal.
    TRunSetup terminal;
    terminal.Out = TStream::Terminal;
    const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render=-", "--format=ppm", "--size=16x16"}, terminal);
    EXPECT_EQ(run.ExitCode, 2);
    ExpectUsageError(run.Error);
    EXPECT_NE(run.Error.find("terminal"), std::string::npos) << run.Error;
}

}  // namespace
