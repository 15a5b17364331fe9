#pragma once
// Runs a program as a child process and collects what it printed and its exit code.

#include <string>
#include <vector>

namespace surfplot::testing_process {

struct TProgramRun {
    int ExitCode = -1;  // -1: the program did not exit normally
    std::string Out;
    std::string Error;
};

// `environment` entries ("NAME=VALUE") are added to the test's own environment.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {});

}  // namespace surfplot::testing_process
