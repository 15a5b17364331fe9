// The progress bar of --render on a terminal: nothing before half a second, one line drawn over
// itself with '\r' as the bar grows, and erased at the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ProgressBar.h"

using surfplot::TProgressBar;

namespace {

struct TStep {
    int Done;
    double Seconds;
    std::string Written;  // what this step adds to the stream
};

std::string Bar(int filled, int done)
{
    return "\r[" + std::string(filled, '#') + std::string(TProgressBar::Width - filled, ' ') + "] " +
           std::to_string(done) + " of 800 curves";
}

TEST(ProgressBar, DrawnAfterHalfASecondAsItGrowsAndErasedAtTheEnd)
{
    const TStep steps[] = {
        {1, 0.1, ""},
        {300, 0.49, ""},                   // still under half a second
        {301, 0.5, Bar(15, 301)},          // 301 * 40 / 800 = 15
        {302, 0.6, ""},                    // the same width, less than a hundredth further
        {309, 0.7, Bar(15, 309)},          // a hundredth further: the count is brought up to date
        {320, 0.8, Bar(16, 320)},          // one more '#'
        {800, 1.2, Bar(40, 800)},
    };
    std::ostringstream out;
    {
        TProgressBar bar(out, true);
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.Done);
            const std::string before = out.str();
            bar.Show(step.Done, 800, step.Seconds);
            EXPECT_EQ(out.str().substr(before.size()), step.Written);
        }
        const std::string before = out.str();
        bar.Erase();
        const std::size_t length = Bar(40, 800).size() - 1;
        EXPECT_EQ(out.str().substr(before.size()), "\r" + std::string(length, ' ') + "\r");
        // Erased once: the destructor adds nothing.
    }
    EXPECT_EQ(out.str().back(), '\r');
    EXPECT_EQ(out.str().find("\r[", out.str().rfind("curves")), std::string::npos);
}

TEST(ProgressBar, NothingWhenNotATerminalOrWhenNothingWasDrawn)
{
    std::ostringstream notTerminal;
    {
        TProgressBar bar(notTerminal, false);
        bar.Show(400, 800, 5.0);
        bar.Erase();
    }
    EXPECT_EQ(notTerminal.str(), "");

    std::ostringstream quick;
    {
        TProgressBar bar(quick, true);
        bar.Show(800, 800, 0.2);  // a run that ended within half a second
    }
    EXPECT_EQ(quick.str(), "");
}

}  // namespace
