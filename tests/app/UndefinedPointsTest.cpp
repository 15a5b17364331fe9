// surfplot --render --undefined=skip: a point without a value is left out with the segments to it,
// the run goes on, and a line on stderr counts the undefined points; everything else that ends a
// run ends it as before.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RasterPixels.h"
#include "RunProgram.h"
#include "RenderFile.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "app/HeadlessHost.h"
#include "app/SurfaceSweep.h"
#include "numeric/FloatingPointFault.h"
#include "view/HiddenLines.h"

using namespace surfplot;
using surfplot::testing_gui::DifferingPixels;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
using namespace surfplot::testing_files;

namespace {

// The grid the sweep samples in this process when it skips undefined points.
TSurfaceGrid SkippingGrid(const std::string& formula)
{
    TPanelTexts fields;
    fields[TPanelField::Formula] = formula;
    TSweepParameters parameters = ReadParameters(fields);
    parameters.Undefined = TUndefinedPoints::Skip;
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    TSurfaceGrid grid;
    THeadlessHost host;
    DrawSurface(parameters, view, grid, host);
    return grid;
}

// Only the segments of the grid's curves with both ends defined, each drawn alone: the curves
// along y sampled, and those along x once all are.
TRaster DefinedSegmentsAlone(const TSurfaceGrid& grid)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    view.StartPicture(ReadParameters(TPanelTexts()).Setting);
    const auto segment = [&](int ix0, int iy0, int ix1, int iy1) {
        if (!grid.Defined(grid.IndexOf(ix0, iy0)) || !grid.Defined(grid.IndexOf(ix1, iy1))) return;
        view.DrawSegment3D(grid.PointAt(ix0, iy0), grid.PointAt(ix1, iy1), SurfaceRed.Red, SurfaceRed.Green,
                           SurfaceRed.Blue);
    };
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 1; iy < grid.CountY(); ++iy) segment(ix, iy - 1, ix, iy);
    }
    if (!grid.Complete()) return view.Image;
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        for (int ix = 1; ix < grid.CountX(); ++ix) segment(ix - 1, iy, ix, iy);
    }
    return view.Image;
}

struct TSkipCase {
    std::string Formula;
    std::string Note;  // the line on stderr
};

class UndefinedPoints : public testing::Test {
protected:
    TProgramRun Render(const std::string& name, const std::vector<std::string>& options)
    {
        return testing_process::RenderFile(SURFPLOT_BINARY, folder_.PathOf(name), options).Run;
    }
    QImage Picture(const std::string& name) const { return QImage(QString::fromStdString(folder_.PathOf(name))); }

    TTempFolder folder_{"surfplot-undefined"};
};

// Each run ends complete: exactly the segments with two defined ends are drawn, and the note counts
// the undefined points of all 41 x 41 and names the first in sampling order.
TEST_F(UndefinedPoints, SkippedPointsLeaveOutTheirSegmentsAndAreCounted)
{
    const TSkipCase rows[] = {
        {"1/x", "41 of 1681 points undefined; first: Dělení nulou at x = 0, y = -2.5"},
        {"ln(x)", "861 of 1681 points undefined; first: Nepřípustný argument logaritmu at x = -2.5, y = -2.5"},
        {"sqrt(4-x^2-y^2)", "884 of 1681 points undefined; first: Záporný argument odmocniny at x = -2.5, y = -2.5"},
        {"sin(sqrt(x^2+y^2))/sqrt(x^2+y^2)", "1 of 1681 points undefined; first: Dělení nulou at x = 0, y = 0"},
        {"ln(0*x)", "1681 of 1681 points undefined; first: Nepřípustný argument logaritmu at x = -2.5, y = -2.5"},
        {"0*exp(1000*x*y)", "544 of 1681 points undefined; first: Floating point overflow at x = -2.5, y = -2.5"},
    };
    for (const TSkipCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        const TProgramRun run = Render("skip.png", {"--formula=" + row.Formula, "--undefined=skip"});
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Error, row.Note + "\n");
        const TSurfaceGrid grid = SkippingGrid(row.Formula);
        EXPECT_TRUE(grid.Complete());
        EXPECT_EQ(DifferingPixels(Picture("skip.png"), DefinedSegmentsAlone(grid)), 0);
        // The vector picture is drawn from the same walk.
        EXPECT_EQ(Render("skip.svg", {"--formula=" + row.Formula, "--undefined=skip"}).Error, row.Note + "\n");
    }
    EXPECT_EQ(testing_raster::PixelsOfColour(DefinedSegmentsAlone(SkippingGrid("ln(0*x)")), SurfaceRed), 0);
    // A view chosen from the samples looks at the defined points alone.
    const TProgramRun fitted = Render("fit.png", {"--formula=1/x", "--undefined=skip", "--fit", "--z-scale=auto"});
    EXPECT_EQ(fitted.ExitCode, 0);
    EXPECT_EQ(fitted.Error, rows[0].Note + "\n");
}

// With hidden lines removed, the cells beside undefined points are holes: the picture is the
// hidden-line drawing of the skipping grid, after the same note.
TEST_F(UndefinedPoints, HiddenLinesRemovedAroundHoles)
{
    const TSkipCase rows[] = {
        {"sqrt(4-x^2-y^2)", "884 of 1681 points undefined; first: Záporný argument odmocniny at x = -2.5, y = -2.5"},
        {"sin(sqrt(x^2+y^2))/sqrt(x^2+y^2)", "1 of 1681 points undefined; first: Dělení nulou at x = 0, y = 0"},
    };
    for (const TSkipCase& row : rows) {
        SCOPED_TRACE(row.Formula);
        const std::vector<std::string> options = {"--formula=" + row.Formula, "--undefined=skip", "--hidden-lines=remove"};
        const TProgramRun run = Render("holes.png", options);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Error, row.Note + "\n");
        TView3D view;
        view.SetImageSize(PictureWidth, PictureHeight);
        view.StartPicture(ReadParameters(TPanelTexts()).Setting);
        THiddenLineDrawing().Draw(SkippingGrid(row.Formula), view);
        EXPECT_EQ(DifferingPixels(Picture("holes.png"), view.Image), 0);
        EXPECT_EQ(Render("holes.pdf", options).Error, row.Note + "\n");
    }
}

// What is not a value the formula cannot give ends the run as before: the message alone, exit 1.
TEST_F(UndefinedPoints, OtherMessagesAndFaultsStillEndTheRun)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--formula=exp(700)/x"},  // defined points beyond the 32-bit pixels
        {"--formula=x+*y"},        // a syntax message
        {"--formula=x", "--bx2=-2.5"},  // a refused field
    };
    for (const std::vector<std::string>& options : rows) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TProgramRun stopped = Render("stop.png", options);
        std::vector<std::string> skipping = options;
        skipping.push_back("--undefined=skip");
        const TProgramRun skipped = Render("skip.png", skipping);
        EXPECT_EQ(skipped.ExitCode, 1);
        EXPECT_EQ(skipped.Error, stopped.Error);
        EXPECT_EQ(skipped.Error.find("undefined"), std::string::npos);
    }
}

// A point beyond the 32-bit pixels ends the run, with or without holes, and the picture keeps the
// curves drawn before it: each segment with two defined ends of the curves along y before the one
// where the fault arose (here at its first defined point, the highest), drawn alone. x^y is
// defined left of x = 0 only at whole y, and no two neighbours on a curve along y are whole: the
// twenty curves before x = 0 have no segment, and that picture is rightly white.
TEST_F(UndefinedPoints, FaultKeepsTheCurvesDrawnBeforeIt)
{
    struct TRow {
        std::string Formula;
        std::string BoundX1, BoundX2;
        bool Skip;
        bool White;
    };
    const TRow rows[] = {
        {"x^y", "-2", "2", true, true},
        {"sqrt(-y)+10^(x*10)", "-2.5", "2.5", true, false},
        {"10^(x*10)", "-2.5", "2.5", true, false},
        {"10^(x*10)", "-2.5", "2.5", false, false},
    };
    for (const TRow& row : rows) {
        TPanelTexts fields;
        fields[TPanelField::Formula] = row.Formula;
        fields[TPanelField::BoundX1] = row.BoundX1;
        fields[TPanelField::BoundX2] = row.BoundX2;
        TSweepParameters parameters = ReadParameters(fields);
        parameters.Undefined = row.Skip ? TUndefinedPoints::Skip : TUndefinedPoints::Stop;
        TView3D sweep;
        sweep.SetImageSize(PictureWidth, PictureHeight);
        TSurfaceGrid grid;
        THeadlessHost host;
        EXPECT_THROW(DrawSurface(parameters, sweep, grid, host), TFloatingPointFault);
        grid.SampledCurves -= 1;  // the curve where the fault arose drew nothing
        const TRaster before = DefinedSegmentsAlone(grid);
        EXPECT_EQ(testing_raster::PixelsOfColour(before, SurfaceRed) == 0, row.White);
        for (const char* hiddenLines : {"--hidden-lines=show", "--hidden-lines=remove"}) {
            std::vector<std::string> options = {"--formula=" + row.Formula, "--bx1=" + row.BoundX1,
                                                "--bx2=" + row.BoundX2, hiddenLines};
            if (row.Skip) options.push_back("--undefined=skip");
            SCOPED_TRACE(testing::PrintToString(options));
            const TProgramRun run = Render("fault.png", options);
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_EQ(run.Error, "Invalid floating point operation\n");
            EXPECT_EQ(DifferingPixels(Picture("fault.png"), before), 0);
        }
    }
}

// --undefined=stop is no option at all.
TEST_F(UndefinedPoints, StopIsTheDefault)
{
    const TProgramRun today = Render("today.png", {"--formula=1/x"});
    const TProgramRun stopped = Render("stop.png", {"--formula=1/x", "--undefined=stop"});
    EXPECT_EQ(stopped.ExitCode, 1);
    EXPECT_EQ(stopped.Error, today.Error);
    EXPECT_EQ(stopped.Error, "Dělení nulou\nat x = 0, y = -2.5\nhint: --undefined=skip leaves such points out\n");
    EXPECT_TRUE(ReadBytes(folder_.PathOf("stop.png")) == ReadBytes(folder_.PathOf("today.png")));
}

TEST_F(UndefinedPoints, BadValuesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--undefined=maybe"}, {"--undefined="}, {"--undefined=Skip"}, {"--undefined"},
    };
    for (const std::vector<std::string>& options : rows) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TProgramRun run = Render("bad.png", options);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
    }
    const TProgramRun eval = RunProgram(SURFPLOT_BINARY, {"--eval=x", "--undefined=skip"});
    EXPECT_EQ(eval.ExitCode, 2);
    ExpectUsageError(eval.Error);
    EXPECT_FALSE(std::filesystem::exists(folder_.PathOf("bad.png")));
}

// Without --render the option opens the windows (tested with them); a bad value is refused before
// any window opens.
TEST_F(UndefinedPoints, BadValuesWithoutRenderAreUsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--undefined=maybe"},
        {"--formula=1/x", "--undefined"},
    };
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
    }
}

}  // namespace
