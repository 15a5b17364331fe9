// The level curves' options: what each usable command line asks for, the usage errors of the
// unusable ones, and the options "Copy View as Command" writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContourOptions.h"
#include "app/ViewCommand.h"

using namespace surfplot;

namespace {

// Puts "--render out.png" in front, so each row is parsed as a render command; the options vector
// is taken by value, so the caller's list is left as it was.
TParsedCommandLine Parsed(std::vector<std::string> options)
{
    options.insert(options.begin(), {"--render", "out.png"});
    return ParseCommandLine(options);
}

TEST(ContourOptions, WhatAUsableCommandLineAsksFor)
{
    struct TRow {
        std::vector<std::string> Options;
        TContourOptions Contours;
    };
    // Count and Values come one at a time: a row with levels has Count 0. Numbers are read in
    // C-like notation, so "2.5e-1" gives 0.25 and "1E3" gives 1000.
    const TRow rows[] = {
        {{}, {}},
        {{"--contours=1"}, {.Count = 1, .Values = {}, .Base = false}},
        {{"--contours", "100", "--contours-base"}, {.Count = 100, .Values = {}, .Base = true}},
        {{"--contour-levels=0.5"}, {.Count = 0, .Values = {0.5}, .Base = false}},
        {{"--contour-levels=-1,0,2.5e-1,1E3", "--contours-base"}, {.Count = 0, .Values = {-1, 0, 0.25, 1000}, .Base = true}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Options));
        const TParsedCommandLine parsed = Parsed(row.Options);
        ASSERT_TRUE(parsed.Command) << parsed.Error;
        EXPECT_EQ(ContourOptionsOf(*parsed.Command), row.Contours);
    }
    // A hundred levels are the most.
    std::string hundred = "1";
    // Builds "1,2,…,MaxContourLevels", which is exactly the limit; the next line adds one more
    // level, ",101", and that command line must be refused.
    for (int k = 2; k <= MaxContourLevels; ++k) hundred += "," + std::to_string(k);
    EXPECT_TRUE(Parsed({"--contour-levels=" + hundred}).Command);
    EXPECT_FALSE(Parsed({"--contour-levels=" + hundred + ",101"}).Command);
}

TEST(ContourOptions, EachBadValueIsAUsageErrorSayingWhatIsWrong)
{
    const std::string count = "option '--contours' takes a whole number from 1 to 100, not '";
    const std::string levels =
        "option '--contour-levels' takes up to 100 finite numbers separated by ',', with '.' as the decimal point, "
        "not '";
    struct TRow {
        std::vector<std::string> Options;
        std::string Error;
    };
    // A row with an empty Error is usable. "0,5" counts as two levels because ',' only separates
    // values and is never a decimal point. "010" is refused because of its leading zero.
    const TRow rows[] = {
        {{"--contours=0"}, count + "0'"},
        {{"--contours=101"}, count + "101'"},
        {{"--contours=010"}, count + "010'"},
        {{"--contours=-5"}, count + "-5'"},
        {{"--contours=ten"}, count + "ten'"},
        {{"--contours="}, count + "'"},
        {{"--contour-levels="}, levels + "'"},
        {{"--contour-levels=0,5"}, ""},  // two levels, usable
        {{"--contour-levels=0,5,"}, levels + "0,5,'"},
        {{"--contour-levels=0;5"}, levels + "0;5'"},
        {{"--contour-levels= 1"}, levels + " 1'"},
        {{"--contour-levels=nan"}, levels + "nan'"},
        {{"--contour-levels=inf"}, levels + "inf'"},
        {{"--contour-levels=1e999"}, levels + "1e999'"},
        {{"--contours=5", "--contour-levels=1"}, "'--contours' and '--contour-levels' cannot be used together"},
        {{"--contours-base"}, "'--contours-base' needs '--contours' or '--contour-levels'"},
        {{"--contours-base=yes", "--contours=5"}, "option '--contours-base' takes no value"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Options));
        const TParsedCommandLine parsed = Parsed(row.Options);
        // A Command exists exactly when no error is expected, so each bad row must give both no
        // command and its own message.
        EXPECT_EQ(parsed.Command.has_value(), row.Error.empty());
        EXPECT_EQ(parsed.Error, row.Error);
    }
    // No Parsed here, so this is an --eval command with no --render in front, and the contour
    // option is refused for that reason.
    const TParsedCommandLine eval = ParseCommandLine({"--eval=x", "--contours=5"});
    EXPECT_EQ(eval.Error, "option '--contours' does not go with '--eval'");
}

TEST(ContourOptions, CopyViewAsCommandWritesThemBackAsTheyRead)
{
    const TPanelTexts defaults;
    // This is the command text for the default fields with no contour options; each row's expected
    // command is this text with that row's contour options added at the end.
    const std::string fields = RenderCommandText(defaults, THiddenLines::Show);
    struct TRow {
        TContourOptions Contours;
        std::string Options;
    };
    const TRow rows[] = {
        {{}, ""},
        {{.Count = 10, .Values = {}, .Base = false}, " --contours=10"},
        {{.Count = 0, .Values = {0.1, -2, 1e-300}, .Base = true}, " --contour-levels=0.1,-2,1e-300 --contours-base"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Options);
        // Every other argument is left at its default, so only the contour options change the
        // text.
        const std::string command =
            RenderCommandText(defaults, THiddenLines::Show, {}, DefaultGridSteps, TUndefinedPoints::Stop, {}, {}, {},
                              row.Contours);
        EXPECT_EQ(command, fields + row.Options);
        // Read back, the options ask for the same curves.
        std::vector<std::string> words;
        // Cuts the text at spaces from the first " --contour" onward, which relies on the contour
        // options coming last. For " --contour-levels=0.1,-2,1e-300 --contours-base" the first
        // word ends at the next space. For the last word, find gives npos and substr takes the
        // rest of the string.
        std::size_t start = command.find(" --contour");
        while (start != std::string::npos) {
            const std::size_t end = command.find(' ', start + 1);
            words.push_back(command.substr(start + 1, end == std::string::npos ? end : end - start - 1));
            start = end;
        }
        // The round trip uses exact equality, so the written text must read back to the same
        // doubles, down to 1e-300.
        const TParsedCommandLine parsed = Parsed(words);
        ASSERT_TRUE(parsed.Command) << parsed.Error;
        EXPECT_EQ(ContourOptionsOf(*parsed.Command), row.Contours);
    }
}

}  // namespace
