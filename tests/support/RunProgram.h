#pragma once
// Runs a program as a child process and collects what it printed and its exit code.

#include <functional>
#include <string>
#include <vector>

namespace surfplot::testing_process {

struct TProgramRun {
    int ExitCode = -1;  // -1: the program did not exit normally
    int Signal = 0;     // the signal that killed the program; 0 when it exited
    std::string Out;
    std::string Error;
};

// Where the child's standard output or error goes.
enum class TStream {
    Collected,   // a file, read into TProgramRun
    Closed,      // no stream at all, as `>&-`
    BrokenPipe,  // a pipe whose reader has already gone, as after `| head -1`
    Terminal,    // a pseudo-terminal nobody reads; what is written there is not collected
};

// How the child starts, beyond its arguments. It always starts with the default action for the
// signals a write can raise (SIGXFSZ, SIGPIPE) and for those that end a program (SIGINT, SIGTERM,
// SIGHUP), whatever the test's own is.
struct TRunSetup {
    std::vector<std::string> Environment;  // entries "NAME=VALUE", added to the test's own
    long FileSizeLimit = -1;               // bytes, as `ulimit -f` sets it; -1: the test's own
    long AddressSpaceLimit = -1;           // bytes, as `ulimit -v` sets it (in KiB); -1: the test's own
    // Called with the child's process id once it started; the child is waited for after it returns.
    std::function<void(int)> WhileRunning;
    TStream Out = TStream::Collected;
    TStream Error = TStream::Collected;
};

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const TRunSetup& setup);

// `environment` entries ("NAME=VALUE") are added to the test's own environment.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {});

}  // namespace surfplot::testing_process
