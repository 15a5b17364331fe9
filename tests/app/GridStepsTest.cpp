// surfplot --render --steps=N: the default count draws today's pictures byte for byte; any other
// draws the sweep of that count; a bad count is a usage error.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RenderFile.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "app/HeadlessHost.h"
#include "app/SurfaceSweep.h"

using namespace surfplot;
using surfplot::testing_gui::DifferingPixels;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
using namespace surfplot::testing_files;

namespace {

class GridSteps : public testing::Test {
protected:
    // Runs --render to `name` with the options; the run and the file's bytes.
    testing_process::TRenderedFile Render(const std::string& name, const std::vector<std::string>& options)
    {
        return testing_process::RenderFile(SURFPLOT_BINARY, folder_.PathOf(name), options);
    }

    TTempFolder folder_{"surfplot-steps"};
};

// --steps=40 is no option at all: the same file, message and exit code, quirks included.
TEST_F(GridSteps, FortyStepsAreTodaysPicturesByteForByte)
{
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"--formula=sin(x)*cos(y)", "--hidden-lines=remove"},
        {"--bx1=0", "--bx2=1", "--by1=0", "--by2=1"},  // the bound rounding missed
        {"--bx1=1", "--bx2=-1"},                       // one value
        {"--formula=1/x"},                             // a message
        {"--by2=-2.5"},                                // a range too narrow
    };
    for (const std::string ending : {".png", ".svg"}) {
        for (const std::vector<std::string>& options : rows) {
            SCOPED_TRACE(testing::PrintToString(options) + ending);
            const auto [today, todayBytes] = Render("today" + ending, options);
            std::vector<std::string> withSteps = options;
            withSteps.push_back("--steps=40");
            const auto [forty, fortyBytes] = Render("forty" + ending, withSteps);
            EXPECT_EQ(forty.ExitCode, today.ExitCode);
            EXPECT_EQ(forty.Error, today.Error);
            EXPECT_TRUE(fortyBytes == todayBytes);
        }
    }
}

// Another count draws what the sweep of that count draws in this process.
TEST_F(GridSteps, OtherCountsDrawTheirSweep)
{
    TPanelTexts fields;
    fields[TPanelField::Formula] = "sin(x)*cos(y)";
    for (const int steps : {1, 2, 7, 80, 800}) {
        SCOPED_TRACE(steps);
        TView3D view;
        view.SetImageSize(PictureWidth, PictureHeight);
        TSurfaceGrid grid;
        THeadlessHost host;
        ASSERT_EQ(DrawSurface(ReadParameters(fields, steps), view, grid, host), TSweepOutcome::Complete);
        const auto [run, bytes] = Render("steps.png", {"--formula=sin(x)*cos(y)", "--steps=" + std::to_string(steps)});
        EXPECT_EQ(run.ExitCode, 0) << run.Error;
        EXPECT_EQ(run.Error, "");
        EXPECT_EQ(DifferingPixels(QImage(QString::fromStdString(folder_.PathOf("steps.png"))), view.Image), 0);
    }
}

// A zero range is refused by any count as today: a message, exit 1, no file.
TEST_F(GridSteps, AZeroRangeIsRefused)
{
    const auto [run, bytes] = Render("zero.png", {"--bx2=-2.5", "--steps=80"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Error, "Surface Boundary, x from -2.5 to -2.5: a curve over this range would need more than 801 "
                         "points\n");
    EXPECT_EQ(bytes, "");
}

TEST_F(GridSteps, BadCountsAreUsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--steps=0"},  {"--steps=801"}, {"--steps=-1"}, {"--steps=abc"}, {"--steps="},      {"--steps=4.0"},
        {"--steps=+5"}, {"--steps= 5"},  {"--steps=1e2"}, {"--steps=040"}, {"--steps=99999999999"},
        {"--steps"},    {"--steps=40", "--steps=40"},
    };
    for (const std::vector<std::string>& options : rows) {
        SCOPED_TRACE(testing::PrintToString(options));
        const auto [run, bytes] = Render("bad.png", options);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
    }
    const TProgramRun eval = RunProgram(SURFPLOT_BINARY, {"--eval=x", "--steps=80"});
    EXPECT_EQ(eval.ExitCode, 2);
    ExpectUsageError(eval.Error);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
