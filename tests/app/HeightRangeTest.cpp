// --z-range=LO:HI: the surface drawn only where its heights lie within the range, each segment cut
// where it crosses a bound; pixel for pixel against segments cut by hand, in the sweep, in a
// picture drawn again from the grid, in --render and in its vector picture.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "RenderFile.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "VectorRasterCheck.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "app/HeightRangeOption.h"
#include "app/SurfaceSweep.h"
#include "app/ViewCommand.h"
#include "view/VectorPicture.h"

using namespace surfplot;
using surfplot::testing_gui::DifferingPixels;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
using namespace surfplot::testing_files;

namespace {

struct TCutCase {
    std::string Name;
    std::string Formula;
    std::string RangeText;  // --z-range's value
    THeightRange Range;
    TUndefinedPoints Undefined = TUndefinedPoints::Stop;
};

const std::vector<TCutCase>& CutCases()
{
    static const std::vector<TCutCase> rows = {
        {"a plane cut by both bounds", "x+y", "-1:1", {.Low = -1.0, .High = 1.0}},
        {"a range that cuts nothing", "exp(-x^2-y^2)", "-1:2", {.Low = -1.0, .High = 2.0}},
        {"a range above everything", "exp(-x^2-y^2)", "2:", {.Low = 2.0, .High = std::nullopt}},
        {"bounds exactly at grid values", "x", "-1:1", {.Low = -1.0, .High = 1.0}},
        {"an upper bound alone", "x*y/2", ":0,5", {.Low = std::nullopt, .High = 0.5}},
        {"a saddle cut thin", "(x^2-y^2)/5", "-0.1:0.1", {.Low = -0.1, .High = 0.1}},
        {"undefined points and a cut", "1/x", "-5:5", {.Low = -5.0, .High = 5.0}, TUndefinedPoints::Skip},
    };
    return rows;
}

TSweepParameters ParametersOf(const TCutCase& row)
{
    TPanelTexts fields;
    fields[TPanelField::Formula] = row.Formula;
    TSweepParameters parameters = ReadParameters(fields);
    parameters.Undefined = row.Undefined;
    return parameters;
}

// The sweep's grid and raster, the heights cut to `range`.
struct TSwept {
    TSurfaceGrid Grid;
    TView3D View;
};
TSwept Sweep(const TCutCase& row, const THeightRange& range)
{
    TSweepParameters parameters = ParametersOf(row);
    parameters.Heights = range;
    TSwept swept;
    swept.View.SetImageSize(PictureWidth, PictureHeight);
    THeadlessHost host;
    DrawSurface(parameters, swept.View, swept.Grid, host);
    return swept;
}

// The rule worked by hand: the part of the segment from a to b whose heights lie within the range,
// each end beyond a bound B moved to x + t dx, y + t dy, B with t = (B - za) / (zb - za), all in
// extended precision and rounded once; none when both ends lie beyond the same bound.
std::optional<std::pair<TSurfacePoint, TSurfacePoint>> CutByHand(const TSurfacePoint& a, const TSurfacePoint& b,
                                                                const THeightRange& range)
{
    const auto beyond = [&](double z) -> std::optional<double> {
        if (range.Low && z < *range.Low) return *range.Low;
        if (range.High && z > *range.High) return *range.High;
        return std::nullopt;
    };
    const std::optional<double> beyondA = beyond(a.Z), beyondB = beyond(b.Z);
    if (beyondA && beyondB && *beyondA == *beyondB) return std::nullopt;
    const auto crossing = [&](double bound) {
        const long double t = (static_cast<long double>(bound) - a.Z) / (static_cast<long double>(b.Z) - a.Z);
        return TSurfacePoint{static_cast<double>(a.X + t * (static_cast<long double>(b.X) - a.X)),
                             static_cast<double>(a.Y + t * (static_cast<long double>(b.Y) - a.Y)), bound};
    };
    return std::pair{beyondA ? crossing(*beyondA) : a, beyondB ? crossing(*beyondB) : b};
}

// Every segment of the grid between defined points, cut by hand and drawn with DrawLine.
TRaster CutSegmentsByHand(const TSurfaceGrid& grid, const TViewSetting& setting, const THeightRange& range)
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    view.StartPicture(setting);
    const auto segment = [&](int ix0, int iy0, int ix1, int iy1) {
        if (!grid.Defined(grid.IndexOf(ix0, iy0)) || !grid.Defined(grid.IndexOf(ix1, iy1))) return;
        const auto part = CutByHand(grid.PointAt(ix0, iy0), grid.PointAt(ix1, iy1), range);
        if (!part) return;
        view.DrawLine(view.PixelOf(view.ProjectParallel(part->first)), view.PixelOf(view.ProjectParallel(part->second)),
                      SurfaceRed);
    };
    for (int ix = 0; ix < grid.CountX(); ++ix) {
        for (int iy = 1; iy < grid.CountY(); ++iy) segment(ix, iy - 1, ix, iy);
    }
    for (int iy = 0; iy < grid.CountY(); ++iy) {
        for (int ix = 1; ix < grid.CountX(); ++ix) segment(ix - 1, iy, ix, iy);
    }
    return view.Image;
}

class HeightRange : public testing::Test {
protected:
    TTempFolder folder_{"surfplot-height-range"};
};

}  // namespace

// The sweep, the picture drawn again from its grid and --render all draw the segments cut by hand.
TEST_F(HeightRange, EveryDrawingIsTheSegmentsCutByHand)
{
    for (const TCutCase& row : CutCases()) {
        SCOPED_TRACE(row.Name);
        const TSwept swept = Sweep(row, row.Range);
        const TSweepParameters parameters = ParametersOf(row);
        const TRaster expected = CutSegmentsByHand(swept.Grid, parameters.Setting, row.Range);
        EXPECT_TRUE(swept.View.Image == expected);

        TView3D again;
        again.SetImageSize(PictureWidth, PictureHeight);
        TSurfaceRenderer renderer;
        renderer.Draw({.Grid = swept.Grid, .Setting = parameters.Setting, .HiddenLines = THiddenLines::Show,
                       .Axes = {}, .Heights = row.Range, .Colouring = {}, .Contours = {}, .Surface = {}},
                      again);
        EXPECT_TRUE(again.Image == expected);

        std::vector<std::string> options = {"--z-range=" + row.RangeText};
        if (row.Undefined == TUndefinedPoints::Skip) options.push_back("--undefined=skip");
        TPanelTexts fields;
        fields[TPanelField::Formula] = row.Formula;
        EXPECT_EQ(DifferingPixels(testing_gui::RenderedPicture(SURFPLOT_BINARY, fields, options), expected), 0);
    }
}

// With hidden lines removed, --render (the sweep's plain picture turned into the solid one) and the
// vector picture draw what the hidden-line drawing cut to the range draws from the grid.
TEST_F(HeightRange, HiddenLinesRemovedCutEachCell)
{
    for (const TCutCase& row : CutCases()) {
        SCOPED_TRACE(row.Name);
        const TSwept swept = Sweep(row, row.Range);
        const TSweepParameters parameters = ParametersOf(row);
        TView3D expected;
        expected.SetImageSize(PictureWidth, PictureHeight);
        TSurfaceRenderer renderer;
        const TSurfacePicture picture{.Grid = swept.Grid, .Setting = parameters.Setting,
                                      .HiddenLines = THiddenLines::Remove, .Axes = {}, .Heights = row.Range, .Colouring = {}, .Contours = {}, .Surface = {}};
        renderer.Draw(picture, expected);

        std::vector<std::string> options = {"--z-range=" + row.RangeText, "--hidden-lines=remove"};
        if (row.Undefined == TUndefinedPoints::Skip) options.push_back("--undefined=skip");
        TPanelTexts fields;
        fields[TPanelField::Formula] = row.Formula;
        EXPECT_EQ(DifferingPixels(testing_gui::RenderedPicture(SURFPLOT_BINARY, fields, options), expected.Image), 0);
        options.push_back("--formula=" + row.Formula);
        const std::string png = folder_.PathOf("solid.png");
        const std::string svg = folder_.PathOf("solid.svg");
        for (const std::string& path : {png, svg}) {
            ASSERT_EQ(testing_process::RenderFile(SURFPLOT_BINARY, path, options).Run.ExitCode, 0);
        }
        testing_vector::ExpectSameLines(svg, QImage(QString::fromStdString(png)));
    }
}

TEST_F(HeightRange, RangesThatCutNothingOrEverything)
{
    const TCutCase& nothingCut = CutCases()[1];
    EXPECT_TRUE(Sweep(nothingCut, nothingCut.Range).View.Image == Sweep(nothingCut, {}).View.Image);
    const TCutCase& everythingCut = CutCases()[2];
    TView3D white;
    white.SetImageSize(PictureWidth, PictureHeight);
    white.FillImage(White.Red, White.Green, White.Blue);
    EXPECT_TRUE(Sweep(everythingCut, everythingCut.Range).View.Image == white.Image);
}

// The vector picture of a cut surface: a path's run ends at every cut, so that no line joins two
// pieces across a part cut away, and its lines are the raster's.
TEST_F(HeightRange, TheVectorPictureBreaksItsPathsAtTheCuts)
{
    const TCutCase& saddle = CutCases()[5];
    const TSwept swept = Sweep(saddle, saddle.Range);
    const TSurfacePicture picture{.Grid = swept.Grid, .Setting = ParametersOf(saddle).Setting,
                                  .HiddenLines = THiddenLines::Show, .Axes = {},
                                  .Heights = saddle.Range, .Colouring = {}, .Contours = {}, .Surface = {}};
    const TVectorPicture vector = VectorPictureOf(picture, {PictureWidth, PictureHeight});
    // By hand: along each curve a run is a stretch of segments whose joints are uncut grid points.
    int expectedRuns = 0;
    const TSurfaceGrid& grid = swept.Grid;
    const auto countRuns = [&](int count, auto pointAt) {
        bool open = false;
        for (int k = 1; k < count; ++k) {
            const TSurfacePoint a = pointAt(k - 1), b = pointAt(k);
            const auto part = CutByHand(a, b, saddle.Range);
            const bool startsCut = part && !(part->first.Z == a.Z);
            const bool endsCut = part && !(part->second.Z == b.Z);
            if (part && (!open || startsCut)) ++expectedRuns;
            open = part && !endsCut;
        }
    };
    for (int ix = 0; ix < grid.CountX(); ++ix) countRuns(grid.CountY(), [&](int iy) { return grid.PointAt(ix, iy); });
    for (int iy = 0; iy < grid.CountY(); ++iy) countRuns(grid.CountX(), [&](int ix) { return grid.PointAt(ix, iy); });
    int runs = 0;
    for (const TVectorPath& path : vector.Paths) runs += static_cast<int>(path.Runs.size());
    EXPECT_EQ(runs, expectedRuns);
    EXPECT_GT(runs, grid.CountX() + grid.CountY());  // more than one run a curve: the cuts broke them

    // The file's lines, read back by its reader, are the raster's.
    const std::string png = folder_.PathOf("cut.png");
    const std::string svg = folder_.PathOf("cut.svg");
    for (const std::string& path : {png, svg}) {
        const TProgramRun run =
            testing_process::RenderFile(SURFPLOT_BINARY, path, {"--formula=" + saddle.Formula, "--z-range=" + saddle.RangeText})
                .Run;
        ASSERT_EQ(run.ExitCode, 0) << run.Error;
    }
    testing_vector::ExpectSameLines(svg, QImage(QString::fromStdString(png)));
}

TEST_F(HeightRange, EachBadValueIsAUsageError)
{
    const struct {
        std::vector<std::string> Options;
        std::string Error;
    } rows[] = {
        {{"--z-range=:"}, "option '--z-range' needs a lower or an upper bound, not ':'"},
        {{"--z-range="}, "option '--z-range' takes LO:HI, either side may be empty, not ''"},
        {{"--z-range=5"}, "option '--z-range' takes LO:HI, either side may be empty, not '5'"},
        {{"--z-range=a:1"}, "option '--z-range' takes a number as its lower bound, not 'a'"},
        {{"--z-range=1:2:3"}, "option '--z-range' takes a number as its upper bound, not '2:3'"},
        {{"--z-range=1.2.3:"}, "option '--z-range' takes a number as its lower bound, not '1.2.3'"},
        {{"--z-range=1e999:"}, "option '--z-range' takes a number as its lower bound, not '1e999'"},
        {{"--z-range=:1,2,3"}, "option '--z-range' takes a number as its upper bound, not '1,2,3'"},
        {{"--z-range=1:1"}, "option '--z-range' takes a lower bound below the upper bound, not '1:1'"},
        {{"--z-range=2:-2"}, "option '--z-range' takes a lower bound below the upper bound, not '2:-2'"},
        {{"--z-range=0:1", "--eval=x"}, "option '--z-range' does not go with '--eval'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Options.front());
        std::vector<std::string> arguments = {"--render", folder_.PathOf("bad.png")};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        if (row.Options.back() == "--eval=x") arguments = row.Options;
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments);
        EXPECT_EQ(run.ExitCode, ExitUsage);
        ExpectUsageError(run.Error);
        EXPECT_EQ(run.Error.substr(0, run.Error.find('\n')), "surfplot: " + row.Error);
        EXPECT_FALSE(std::filesystem::exists(folder_.PathOf("bad.png")));
        std::filesystem::remove(folder_.PathOf("bad.png"));
    }
}

TEST_F(HeightRange, UsableValuesAndTheCopiedCommandReadBack)
{
    const struct {
        std::string Text;
        THeightRange Range;
    } rows[] = {
        {":5", {.Low = std::nullopt, .High = 5.0}},
        {"-1:", {.Low = -1.0, .High = std::nullopt}},
        {" -1,5 : 2e1 ", {.Low = -1.5, .High = 20.0}},
        {"-0:1", {.Low = -0.0, .High = 1.0}},
        {"0.30000000000000004:1e300", {.Low = 0.1 + 0.2, .High = 1e300}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        const TParsedCommandLine parsed = ParseCommandLine({"--render", "x.png", "--z-range=" + row.Text});
        ASSERT_TRUE(parsed.Command) << parsed.Error;
        const THeightRange read = HeightRangeOf(*parsed.Command);
        EXPECT_EQ(read, row.Range);
        // What Copy View as Command writes reads back to the very range.
        const std::string command = RenderCommandText(TPanelTexts(), THiddenLines::Show, {}, DefaultGridSteps,
                                                      TUndefinedPoints::Stop, {}, read);
        const std::size_t at = command.find(" --z-range=");
        ASSERT_NE(at, std::string::npos) << command;
        const std::string text = command.substr(at + 11);
        EXPECT_EQ(text.find(' '), std::string::npos) << command;  // the last option, one shell word
        const TParsedCommandLine again = ParseCommandLine({"--render", "x.png", "--z-range=" + text});
        ASSERT_TRUE(again.Command) << again.Error;
        EXPECT_EQ(HeightRangeOf(*again.Command), row.Range);
    }
    EXPECT_EQ(RenderCommandText(TPanelTexts(), THiddenLines::Show).find("--z-range"), std::string::npos);
}
