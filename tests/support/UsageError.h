#pragma once
// What an unusable command line prints: one line saying what is wrong, then one pointing to --help.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFile.h"

namespace surfplot::testing_process {

inline void ExpectUsageError(const std::string& error)
{
    const std::string tryLine = "Try 'surfplot --help' for more information.\n";
    EXPECT_EQ(error.rfind("surfplot: ", 0), 0u) << error;
    ASSERT_GE(error.size(), tryLine.size()) << error;
    EXPECT_EQ(error.substr(error.size() - tryLine.size()), tryLine) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

// Runs `program --render path options...` and expects it to refuse the command line as unusable,
// writing no file.
inline void ExpectUnusableRender(const std::string& program, const std::string& path,
                                 const std::vector<std::string>& options)
{
    SCOPED_TRACE(testing::PrintToString(options));
    const TRenderedFile run = RenderFile(program, path, options);
    EXPECT_EQ(run.Run.ExitCode, 2);
    ExpectUsageError(run.Run.Error);
    EXPECT_EQ(run.Bytes, "");
}

}  // namespace surfplot::testing_process
