// --view, --z-scale and --fit as a script runs them: each draws what the panel's fields would draw
// once they hold the view it chose, and each bad value is a usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "app/RenderCommand.h"
#include "app/SurfaceSweep.h"
#include "app/ViewOptions.h"
#include "numeric/FieldText.h"

using namespace surfplot;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
using namespace surfplot::testing_files;

namespace {

class ViewOptions : public testing::Test {
protected:
    // The bytes --render writes for the arguments, which end with `exitCode`.
    std::string Rendered(std::vector<std::string> arguments, int exitCode = 0)
    {
        const std::string path = folder_.PathOf("picture.png");
        std::filesystem::remove(path);
        arguments.insert(arguments.begin(), {"--render", path});
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, exitCode) << run.Error;
        return std::filesystem::exists(path) ? ReadBytes(path) : std::string();
    }

    TTempFolder folder_{"surfplot-view-options"};
};

// The arguments with the view options replaced by the projection and 2D Scale fields' texts they
// lead to, worked out in this process as the window works them out.
std::vector<std::string> WithResultingFields(const std::vector<std::string>& arguments)
{
    const TCommandLine command = *ParseCommandLine(arguments).Command;
    const TSweepParameters parameters = ReadParameters(PanelTextsFromOptions(command));
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceGrid grid;
    THeadlessHost host;
    DrawSurface(parameters, view, grid, host);
    TViewSetting setting = parameters.Setting;
    ChangeViewAfterSampling(ViewOptionsOf(command), grid, setting.Projection, setting.Window, PictureWidth,
                            PictureHeight);
    std::vector<std::string> plain;
    for (const std::string& argument : arguments) {
        if (argument.rfind("--view", 0) != 0 && argument.rfind("--z-scale", 0) != 0 && argument != "--fit") {
            plain.push_back(argument);
        }
    }
    const TProjection& p = setting.Projection;
    const TWorldWindow& w = setting.Window;
    const std::pair<const char*, double> fields[] = {
        {"i1", p.ProjI1}, {"i2", p.ProjI2}, {"j1", p.ProjJ1}, {"j2", p.ProjJ2}, {"k1", p.ProjK1}, {"k2", p.ProjK2},
        {"x1", w.WindowX1}, {"x2", w.WindowX2}, {"y1", w.WindowY1}, {"y2", w.WindowY2},
    };
    for (const auto& [option, value] : fields) plain.push_back(std::string("--") + option + "=" + FieldText(value));
    return plain;
}

TEST_F(ViewOptions, EachDrawsWhatTheFieldsItChoseDraw)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--view=0,0"},
        {"--view=30,20", "--hidden-lines=remove"},
        {"--view=-60,30", "--formula=x^2-y^2", "--z-scale=auto"},
        {"--z-scale=0.25", "--formula=10*exp(-x^2-y^2)"},
        {"--z-scale=auto", "--formula=exp(-x^2-y^2)/10"},
        {"--z-scale=auto", "--formula=3"},  // no height range: heights kept
        {"--fit", "--formula=x^2-y^2"},
        {"--fit", "--formula=10*exp(-x^2-y^2)", "--hidden-lines=remove"},
        {"--fit", "--z-scale=auto", "--view=120,40", "--formula=sin(x)*cos(y)"},
        {"--fit", "--view=0,90", "--formula=x*y"},  // a square seen from the top
        {"--fit", "--formula=1/x"},                 // the curves sampled before the message
    };
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const int exitCode = arguments.back() == "--formula=1/x" ? 1 : 0;  // a message part way
        const std::string chosen = Rendered(arguments, exitCode);
        const std::vector<std::string> fields = WithResultingFields(arguments);
        SCOPED_TRACE(testing::PrintToString(fields));
        EXPECT_FALSE(chosen.empty());
        EXPECT_TRUE(chosen == Rendered(fields, exitCode));
    }
    // A number multiplies k' itself: the same as typing k' so.
    EXPECT_TRUE(Rendered({"--z-scale=2"}) == Rendered({"--k1=0", "--k2=2"}));
    // Seen from (0, 0): along -x, y to the right, z up.
    EXPECT_TRUE(Rendered({"--view=0,0"}) == Rendered({"--i1=0", "--i2=0", "--j1=1", "--j2=0", "--k1=0", "--k2=1"}));
}

TEST_F(ViewOptions, BadValuesAndClashesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--view=abc"}, {"--view=30"}, {"--view=0,91"}, {"--view=0,-90.5"}, {"--view=1,2,3"}, {"--view=inf,0"},
        {"--view="},    {"--view=0,0", "--i1=1"}, {"--view=0,0", "--k2=2"},
        {"--z-scale=0"}, {"--z-scale=-1"}, {"--z-scale=abc"}, {"--z-scale="}, {"--z-scale=1e400"},
        {"--fit=yes"},  {"--fit", "--x1=-3"}, {"--fit", "--y2=3"},
        {"--eval=x", "--fit"}, {"--eval=x", "--view=0,0"},
    };
    for (const std::vector<std::string>& options : rows) {
        SCOPED_TRACE(testing::PrintToString(options));
        std::vector<std::string> arguments{"--render", folder_.PathOf("bad.png")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
