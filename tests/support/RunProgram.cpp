/*
 * Runs the program as a child process with fork and execv, applying the set-up that TRunSetup asks
 * for. Standard output and error go to temporary files, or to a closed stream, a pseudo-terminal
 * or a pipe without a reader. The child also gets file size and address space limits and extra
 * environment entries. The parent waits for the child and returns its exit code or terminating
 * signal together with all it wrote.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace surfplot::testing_process {

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// In the child: makes `stream` what `kind` asks for; `collected` is the file for TStream::Collected.
void SetUpStream(int stream, TStream kind, int collected)
{
    switch (kind) {
    case TStream::Collected: dup2(collected, stream); break;
    case TStream::Closed: close(stream); break;
    case TStream::Terminal: {
        // A pseudo-terminal pair: the stream becomes its other side, so the program finds itself
        // writing to a terminal.
        const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) _exit(127);
        const int side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        if (side < 0) _exit(127);
        dup2(side, stream);
        close(side);
        break;
    }
    case TStream::BrokenPipe: {
        int ends[2];
        if (pipe(ends) != 0) _exit(127);
        // Both pipe ends are closed after the copy, so no reader is left and each write to the
        // stream fails, by default with SIGPIPE.
        dup2(ends[1], stream);
        close(ends[0]);
        close(ends[1]);
        break;
    }
    }
}

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const TRunSetup& setup)
{
    char outPath[] = "/tmp/surfplot-test-out-XXXXXX";
    char errorPath[] = "/tmp/surfplot-test-err-XXXXXX";
    const int outFile = mkstemp(outPath);
    const int errorFile = mkstemp(errorPath);

    TProgramRun run;
    const pid_t child = fork();
    if (child == 0) {
        SetUpStream(STDOUT_FILENO, setup.Out, outFile);
        SetUpStream(STDERR_FILENO, setup.Error, errorFile);
        close(outFile);
        close(errorFile);
        // Ignored signals stay ignored across execv, and the test process may ignore SIGXFSZ; the
        // defaults let such a signal end the child, which then shows in Signal.
        for (const int signal : {SIGXFSZ, SIGPIPE, SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
        const std::pair<int, long> limits[] = {{RLIMIT_FSIZE, setup.FileSizeLimit}, {RLIMIT_AS, setup.AddressSpaceLimit}};
        for (const auto& [resource, bytes] : limits) {
            // A negative limit leaves that resource as it is.
            if (bytes < 0) continue;
            rlimit limit{};
            getrlimit(resource, &limit);
            limit.rlim_cur = static_cast<rlim_t>(bytes);
            if (setrlimit(resource, &limit) != 0) _exit(127);
        }
        for (const std::string& entry : setup.Environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Any set-up failure in the child exits with 127.
        _exit(127);
    }
    // WhileRunning gets the child's pid before the wait, for example to send it a signal.
    if (child > 0 && setup.WhileRunning) setup.WhileRunning(child);
    int status = 0;
    waitpid(child, &status, 0);
    close(outFile);
    close(errorFile);
    if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
    run.Out = ReadAll(outPath);
    run.Error = ReadAll(errorPath);
    std::remove(outPath);
    std::remove(errorPath);
    return run;
}

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
{
    TRunSetup setup;
    setup.Environment = environment;
    return RunProgram(program, arguments, setup);
}

}  // namespace surfplot::testing_process
