// surfplot --render as a script runs it, compared with the sweep run in this process.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RunProgram.h"
#include "UsageError.h"
#include "TestFiles.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "app/RenderCommand.h"
#include "app/SurfaceSweep.h"
#include "view/SurfacePicture.h"

using namespace surfplot;
using surfplot::testing_gui::DifferingPixels;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::TProgramRun;
namespace fs = std::filesystem;
using namespace surfplot::testing_files;

namespace {

class RenderCommand : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    TTempFolder folder_{"surfplot-render"};
};

// What the sweep draws in this process for the same fields, and the message it ends with.
struct TExpectedPicture {
    TRaster Raster;
    std::string Message;
};

TExpectedPicture SweepInProcess(const TPanelTexts& fields)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceGrid grid;
    THeadlessHost host;
    try {
        Plocha(fields, view, grid, host);
    } catch (const std::exception& fault) {
        host.Message = TSweepMessage{fault.what(), std::nullopt, std::nullopt};
    }
    return {view.Image, host.Message ? host.Message->Text : std::string()};
}

// Compares a written file's pixels with the raster, pixel by pixel.
void ExpectFileHoldsRaster(const std::string& path, const TRaster& raster)
{
    EXPECT_EQ(DifferingPixels(QImage(QString::fromStdString(path)), raster), 0) << path;
}

TEST_F(RenderCommand, DefaultPictureToPngAndPpm)
{
    const TExpectedPicture expected = SweepInProcess(TPanelTexts());
    for (const std::string name : {"default.png", "default.PPM"}) {
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render", PathOf(name)});
        EXPECT_EQ(run.ExitCode, 0) << run.Error;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Error, "");
        ExpectFileHoldsRaster(PathOf(name), expected.Raster);
    }
}

TEST_F(RenderCommand, OptionsStandForTheFields)
{
    TPanelTexts fields;
    fields[TPanelField::Formula] = "sin(x)*cos(y)";
    fields[TPanelField::I1] = "-0.5";
    fields[TPanelField::BoundX1] = "-3";
    fields[TPanelField::BoundY2] = "3,5";
    fields[TPanelField::Y1] = " -3";
    const TExpectedPicture expected = SweepInProcess(fields);
    const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render=" + PathOf("options.png"), "--formula",
                                                         "sin(x)*cos(y)", "--i1=-0.5", "--bx1", "-3",
                                                         "--by2=3,5", "--y1= -3"});
    EXPECT_EQ(run.ExitCode, 0) << run.Error;
    ExpectFileHoldsRaster(PathOf("options.png"), expected.Raster);
}

// The fields that the same command line stands for.
TPanelTexts FieldsOf(const std::vector<std::string>& arguments)
{
    return PanelTextsFromOptions(*ParseCommandLine(arguments).Command);
}

struct TMessageAfterClearing {
    std::string Option;
    std::string Message;
    std::string Where;  // the lines after it: the point of a value the formula could not give, or
                        // the formula with a mark under the character its syntax is faulty at;
                        // then the hint, if any
};

TEST_F(RenderCommand, MessageAfterClearingWritesThePictureAsItStands)
{
    const TMessageAfterClearing rows[] = {
        {"--formula=1/x", "Dělení nulou", "at x = 0, y = -2.5\nhint: --undefined=skip leaves such points out"},
        {"--formula=sqrt(y)", "Záporný argument odmocniny", "at x = -2.5, y = -2.5\nhint: --undefined=skip leaves such points out"},
        {"--formula=x+*y", "Chybny vyraz", "x+*y\n ^"},
        {"--formula=", "Chybny vyraz", ""},
        {"--formula=2x", "Chybný výraz", "2x\n ^\nhint: write 2*x, not 2x (a product needs its *)"},
        {"--x2=-5", "Floating point division by zero", ""},
        {"--formula=exp(x*300)", "Invalid floating point operation", ""},  // a pixel beyond 32 bits
        {"--formula=10^308*x", "Floating point overflow", "at x = -2.5, y = -2.5\nhint: --undefined=skip leaves such points out"},
        {"--formula=1" + std::string(309, '0'), "Floating point overflow", ""},
    };
    for (const TMessageAfterClearing& row : rows) {
        SCOPED_TRACE(row.Option.substr(0, 30));
        const std::vector<std::string> arguments{"--render", PathOf("partial.png"), row.Option};
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Error, row.Message + "\n" + (row.Where.empty() ? "" : row.Where + "\n"));
        const TExpectedPicture expected = SweepInProcess(FieldsOf(arguments));
        EXPECT_EQ(expected.Message, row.Message);
        ExpectFileHoldsRaster(PathOf("partial.png"), expected.Raster);
    }
}

struct TFixtureCase {
    std::string Picture;  // the kept picture, in the fixtures folder
    std::vector<std::string> Options;
    int ExitCode;
    std::string Error;
};

// Pictures kept from before the surface was sampled into a grid: drawing from the grid changed
// no pixel, partial pictures and faults included. The grid's last value on 0 to 1 is the one
// picture kept since.
TEST_F(RenderCommand, PicturesAreTheKeptOnes)
{
    const TFixtureCase rows[] = {
        {"default.png", {}, 0, ""},
        {"one-over-x.png", {"--formula=1/x"}, 1, "Dělení nulou\nat x = 0, y = -2.5\nhint: --undefined=skip leaves such points out\n"},
        {"syntax.png", {"--formula=x+*y"}, 1, "Chybny vyraz\nx+*y\n ^\n"},
        {"reversed.png", {"--bx1=1", "--bx2=-1"}, 0, ""},
        // 0 to 1: the fortieth sum rounds past 1, and 1 itself is the last value.
        {"unit.png", {"--bx1=0", "--bx2=1", "--by1=0", "--by2=1"}, 0, ""},
        // Walks that end below the bound stay as they were: -3 to 3 ends at 2.9999999999999978,
        // and 1e16 to 1e16 + 122 (doubles 2 apart, a step of 3.05) 2 short of the bound.
        {"below-bound.png", {"--formula=sin(x)*cos(y)", "--bx1=-3", "--bx2=3", "--by1=-3", "--by2=3"}, 0, ""},
        {"short-of-bound.png",
         {"--formula=0", "--bx1=1e16", "--bx2=10000000000000122", "--i1=1", "--i2=0", "--j1=0", "--j2=1",
          "--x1=9999999999999990", "--x2=10000000000000130", "--y1=-3", "--y2=3"},
         0, ""},
        {"equal-window.png", {"--x2=-5"}, 1, "Floating point division by zero\n"},
        {"overflow.png", {"--formula=0", "--i1=0", "--i2=0", "--bx1=1e308", "--bx2=1.7976931348623157e308"}, 1,
         "Floating point overflow\n"},
        {"exp30.png", {"--formula=exp(30*x)"}, 1, "Invalid floating point operation\n"},
        // 1e16 + 2.5 rounds to 1e16 + 2: the x grid has 51 values, 2 apart.
        {"near1e16.png",
         {"--formula=0", "--bx1=1e16", "--bx2=10000000000000100", "--i1=1", "--i2=0", "--j1=0", "--j2=1",
          "--x1=9999999999999990", "--x2=10000000000000110", "--y1=-3", "--y2=3"},
         0, ""},
    };
    for (const TFixtureCase& row : rows) {
        SCOPED_TRACE(row.Picture);
        std::vector<std::string> arguments{"--render", PathOf(row.Picture)};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, row.ExitCode);
        EXPECT_EQ(run.Error, row.Error);
        const QImage kept(QString::fromStdString(std::string(SURFPLOT_FIXTURES "/") + row.Picture));
        ASSERT_FALSE(kept.isNull());
        EXPECT_TRUE(QImage(QString::fromStdString(PathOf(row.Picture))).convertToFormat(QImage::Format_RGB888) ==
                    kept.convertToFormat(QImage::Format_RGB888));
    }
}

// The sweep in this process followed, when it ended complete or with the formula's message, by
// its picture drawn again from the grid with hidden lines removed.
TRaster RemovedInProcess(const TPanelTexts& fields)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    const TSweepParameters parameters = ReadParameters(fields);
    TSurfacePicture picture{.Grid = {}, .Setting = parameters.Setting, .HiddenLines = THiddenLines::Remove, .Axes = {}, .Heights = {}, .Colouring = {}, .Contours = {}, .Surface = {}};
    THeadlessHost host;
    DrawSurface(parameters, view, picture.Grid, host);
    TSurfaceRenderer().Draw(picture, view);
    return view.Image;
}

struct THiddenLinesCase {
    std::vector<std::string> Options;
    int ExitCode;
    std::string Error;
};

TEST_F(RenderCommand, HiddenLinesRemovedDrawsThePictureAgainFromItsGrid)
{
    const THiddenLinesCase rows[] = {
        {{}, 0, ""},
        {{"--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4)"}, 0, ""},
        {{"--formula=(x^2-y^2)/5", "--x1=-6", "--x2=6", "--y1=-3.4", "--y2=3.4"}, 0, ""},
        {{"--formula=x", "--x2=-5", "--x1=5"}, 0, ""},
        // A message part way: the curves sampled before it, and the cells between them.
        {{"--formula=1/x"}, 1, "Dělení nulou\nat x = 0, y = -2.5\nhint: --undefined=skip leaves such points out\n"},
        {{"--formula=x+*y"}, 1, "Chybny vyraz\nx+*y\n ^\n"},
    };
    for (const THiddenLinesCase& row : rows) {
        SCOPED_TRACE(row.Options.empty() ? "default" : row.Options.front());
        std::vector<std::string> arguments{"--render", PathOf("removed.png"), "--hidden-lines=remove"};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, row.ExitCode);
        EXPECT_EQ(run.Error, row.Error);
        const TRaster expected = RemovedInProcess(FieldsOf(arguments));
        ExpectFileHoldsRaster(PathOf("removed.png"), expected);
        // The picture differs from the plain one wherever something is hidden or seen from below.
        if (row.ExitCode == 0) {
            EXPECT_FALSE(expected == SweepInProcess(FieldsOf(arguments)).Raster);
        }
    }
}

// --hidden-lines=show is the plain picture, and a fault raised in the sweep itself leaves the
// picture as the sweep left it, whichever way hidden lines go.
TEST_F(RenderCommand, HiddenLinesShownOrFaultInTheSweepGiveThePlainPicture)
{
    const THiddenLinesCase rows[] = {
        {{"--hidden-lines=show"}, 0, ""},
        {{"--hidden-lines", "show", "--formula=sin(x)*cos(y)"}, 0, ""},
        {{"--hidden-lines=remove", "--x2=-5"}, 1, "Floating point division by zero\n"},
        {{"--hidden-lines=remove", "--formula=exp(30*x)"}, 1, "Invalid floating point operation\n"},
        {{"--hidden-lines=remove", "--formula=0", "--i1=0", "--i2=0", "--bx1=1e308", "--bx2=1.7976931348623157e308"}, 1,
         "Floating point overflow\n"},
    };
    for (const THiddenLinesCase& row : rows) {
        SCOPED_TRACE(row.Options.back());
        std::vector<std::string> arguments{"--render", PathOf("plain.png")};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, row.ExitCode);
        EXPECT_EQ(run.Error, row.Error);
        ExpectFileHoldsRaster(PathOf("plain.png"), SweepInProcess(FieldsOf(arguments)).Raster);
    }
}

TEST_F(RenderCommand, MessageBeforeClearingLeavesTheFileAlone)
{
    const std::string rows[] = {"--bx1=2.5x", "--i2=", "--k1=1e400", "--by2=-2.5", "--y1=1,2,3"};
    const std::string existing = PathOf("existing.png");
    for (const std::string& option : rows) {
        SCOPED_TRACE(option);
        WriteBytes(existing, "earlier content");
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render", existing, option});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_NE(run.Error, "");
        EXPECT_EQ(run.Error.find("Usage"), std::string::npos);
        EXPECT_EQ(ReadBytes(existing), "earlier content");

        const TProgramRun fresh = RunProgram(SURFPLOT_BINARY, {"--render", PathOf("fresh.png"), option});
        EXPECT_EQ(fresh.ExitCode, 1);
        EXPECT_FALSE(fs::exists(PathOf("fresh.png")));
    }
    const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render", PathOf("x.png"), "--bx1=2.5x"});
    EXPECT_EQ(run.Error, "Surface Boundary, lower x: '2.5x' is not a number\n");
}

TEST_F(RenderCommand, UnwritableFileGivesAMessageNamingIt)
{
    const std::string path = PathOf("no-such-folder/out.png");
    const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render", path});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Error.find(path), std::string::npos) << run.Error;
}

TEST_F(RenderCommand, UnusableCommandLinesExit2WithAUsageLine)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--render", PathOf("out.jpg")},
        {"--render", PathOf("out")},
        {"--render"},
        {"--render", PathOf("a.png"), "--render", PathOf("b.png")},
        {"--render", PathOf("a.png"), "--formula=x", "--formula=y"},
        {"--render", PathOf("a.png"), "--bogus=1"},
        {"--render", PathOf("a.png"), "stray"},
        {"--render", PathOf("a.png"), "--eval=x"},
        {"--render", PathOf("a.png"), "--x=1"},
        {"--render", PathOf("a.png"), "--bx1"},
        {"--render", PathOf("a.png"), "--hidden-lines=hide"},
        {"--render", PathOf("a.png"), "--hidden-lines="},
        {"--render", PathOf("a.png"), "--hidden-lines"},
        {"--eval=x", "--hidden-lines=remove"},
        {"--eval=x", "--formula=x"},
        {"--x=1", "--formula=x"},
    };
    for (const auto& arguments : rows) {
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments.back();
        ExpectUsageError(run.Error);
    }
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

}  // namespace
