#include "RunProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace surfplot::testing_process {

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
{
    char outPath[] = "/tmp/surfplot-test-out-XXXXXX";
    char errorPath[] = "/tmp/surfplot-test-err-XXXXXX";
    const int outFile = mkstemp(outPath);
    const int errorFile = mkstemp(errorPath);

    TProgramRun run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(outFile, STDOUT_FILENO);
        dup2(errorFile, STDERR_FILENO);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(outFile);
    close(errorFile);
    if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
    run.Out = ReadAll(outPath);
    run.Error = ReadAll(errorPath);
    std::remove(outPath);
    std::remove(errorPath);
    return run;
}

}  // namespace surfplot::testing_process
