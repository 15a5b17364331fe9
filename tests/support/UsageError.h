#pragma once
// What an unusable command line prints: one line saying what is wrong, then one pointing to --help.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace surfplot::testing_process {

inline void ExpectUsageError(const std::string& error)
{
    const std::string tryLine = "Try 'surfplot --help' for more information.\n";
    EXPECT_EQ(error.rfind("surfplot: ", 0), 0u) << error;
    ASSERT_GE(error.size(), tryLine.size()) << error;
    EXPECT_EQ(error.substr(error.size() - tryLine.size()), tryLine) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

}  // namespace surfplot::testing_process
