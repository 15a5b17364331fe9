#pragma once
// surfplot --render run as a child process into a file, as a script runs it.

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"

namespace surfplot::testing_process {

// The run, and the bytes it left at the path: empty when it wrote no file.
struct TRenderedFile {
    TProgramRun Run;
    std::string Bytes;
};

// Runs `program --render path options...` after removing whatever the path held.
inline TRenderedFile RenderFile(const std::string& program, const std::string& path, std::vector<std::string> options)
{
    std::filesystem::remove(path);
    options.insert(options.begin(), {"--render", path});
    TRenderedFile rendered{RunProgram(program, options), {}};
    if (std::filesystem::exists(path)) rendered.Bytes = testing_files::ReadBytes(path);
    return rendered;
}

}  // namespace surfplot::testing_process
