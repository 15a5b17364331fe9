// surfplot --render --axes run as a script runs it, checked against the layout worked out in this
// process: the PNG is the plain picture with the layout drawn over it, the PDF holds the layout's
// labels as text at their boxes, the SVG draws what the PNG shows, and --fit keeps the axes inside
// the picture. This test lies beside the vector module, where LoadTextEngine finds it.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFile.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "VectorRasterCheck.h"
#include "app/AxesOptions.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "app/RenderCommand.h"
#include "app/SurfaceSweep.h"
#include "app/SweepOptions.h"
#include "app/ViewOptions.h"
#include "files/TextEngine.h"
#include "view/PictureAxes.h"

using namespace surfplot;
using namespace surfplot::testing_files;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
namespace fs = std::filesystem;

namespace {

// The picture --render draws for the arguments, worked out in this process as RunRender works it
// out: sampled, its view changed by the view options, its axes those the options ask for.
TSurfacePicture PictureOf(const std::vector<std::string>& arguments)
{
    const TCommandLine command = *ParseCommandLine(arguments).Command;
    const TPanelTexts texts = PanelTextsFromOptions(command);
    const TSweepParameters parameters = ReadParameters(texts, GridStepsOf(command));
    const TViewOptions options = ViewOptionsOf(command);
    TView3D view;
    view.SetImageSize(options.Size.Width, options.Size.Height);
    TSurfacePicture picture{.Grid = {},
                            .Setting = parameters.Setting,
                            .HiddenLines = HiddenLinesFromOption(command),
                            .Axes = AxesOptionsOf(command, texts[TPanelField::Formula]),
                            .Heights = {},
                            .Colouring = {},
                            .Contours = {}, .Surface = {}};
    THeadlessHost host;
    DrawSurface(parameters, view, picture.Grid, host);
    ChangeViewAfterSampling(options, picture, options.Size, &LoadTextEngine());
    return picture;
}

TRaster RasterOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    TRaster raster;
    raster.Resize(rgb.width(), rgb.height());
    for (int r = 0; r < rgb.height(); ++r) std::copy_n(rgb.constScanLine(r), 3 * rgb.width(), raster.Row(r));
    return raster;
}

std::vector<std::string> Without(std::vector<std::string> arguments, const std::vector<std::string>& prefixes)
{
    std::erase_if(arguments, [&](const std::string& argument) {
        return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return argument.rfind(p, 0) == 0; });
    });
    return arguments;
}

struct TWordBox {
    std::string Word;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// The words that pdftotext finds in the PDF, each with the box it reports; its entities undone.
std::vector<TWordBox> WordsOf(const std::string& pdf)
{
    const std::string html = pdf + ".html";
    const TProgramRun run = RunProgram("/usr/bin/pdftotext", {"-bbox", pdf, html});
    EXPECT_EQ(run.ExitCode, 0) << run.Error;
    const std::string text = ReadBytes(html);
    const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<TWordBox> words;
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
        const std::smatch& m = *it;
        std::string found = m[5];
        for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (std::size_t at; (at = found.find(entity)) != std::string::npos;) found.replace(at, std::string(entity).size(), character);
        }
        words.push_back({found, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

std::vector<std::string> WordsOfText(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

class AxesRender : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    // The picture --render writes to `name` for the arguments, which end with exit code 0.
    QImage Rendered(const std::string& name, const std::vector<std::string>& arguments)
    {
        const testing_process::TRenderedFile rendered = testing_process::RenderFile(SURFPLOT_BINARY, PathOf(name), arguments);
        EXPECT_EQ(rendered.Run.ExitCode, 0) << rendered.Run.Error;
        return QImage(QString::fromStdString(PathOf(name)));
    }

    TTempFolder folder_{"surfplot-axes-render"};
};

// Surfaces and views, each drawn with axes: with and without hidden lines, a turned view, a
// reversed 2D Scale, other sizes, another title and none.
const std::vector<std::vector<std::string>> AxesRows = {
    {"--axes"},
    {"--axes", "--hidden-lines=remove", "--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4)"},
    {"--axes", "--view=30,20", "--formula=(x^2-y^2)/5"},
    {"--axes", "--x1=5", "--x2=-5", "--formula=sin(x)*cos(y)"},
    {"--axes", "--size=300x250", "--formula=SIN(x)*COS(y)"},
    {"--axes", "--size=1000x400", "--title=A saddle, seen from the side", "--formula=(x^2-y^2)/5"},
    {"--axes", "--title=", "--view=-60,35", "--hidden-lines=remove"},
};

// The PNG with axes is the PNG without them, with the layout laid out on it drawn over it (which
// keeps every pixel of the surface's lines, as DrawAxes promises).
TEST_F(AxesRender, ThePictureIsThePlainPictureWithItsLayoutDrawnOverIt)
{
    const TTextEngine& text = LoadTextEngine();
    for (const std::vector<std::string>& arguments : AxesRows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TRaster plain = RasterOf(Rendered("plain.png", Without(arguments, {"--axes", "--title"})));
        const TRaster withAxes = RasterOf(Rendered("axes.png", arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        TRaster expected = plain;
        DrawAxes(LayOutAxes(picture, plain, text, picture.Axes), expected, text);
        EXPECT_TRUE(withAxes == expected);
    }
}

// The PDF holds exactly the labels of the layout that its PNG has, as words a reader finds at the
// labels' boxes within a pixel; the title is the formula as typed, --title's text, or none.
TEST_F(AxesRender, ThePdfHoldsTheLayoutsLabelsAsTextInTheirBoxes)
{
    const TTextEngine& text = LoadTextEngine();
    for (const std::vector<std::string>& arguments : AxesRows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        const TRaster plain = RasterOf(Rendered("plain.png", Without(arguments, {"--axes", "--title"})));
        const TAxesLayout layout = LayOutAxes(picture, plain, text, picture.Axes);
        const std::string pdf = PathOf("axes.pdf");
        ASSERT_EQ(testing_process::RenderFile(SURFPLOT_BINARY, pdf, arguments).Run.ExitCode, 0);
        const std::vector<TWordBox> words = WordsOf(pdf);

        std::vector<std::string> expected, found;
        for (const TPlacedLabel& label : layout.Labels) {
            for (const std::string& word : WordsOfText(label.Text)) expected.push_back(word);
        }
        for (const TWordBox& word : words) found.push_back(word.Word);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);

        for (const TPlacedLabel& label : layout.Labels) {
            if (WordsOfText(label.Text).size() != 1) continue;  // a reader splits it into words
            const TLabelBox box = text.Measure(label.Text, label.Size);
            const bool placed = std::any_of(words.begin(), words.end(), [&](const TWordBox& w) {
                return w.Word == label.Text && std::abs(w.XMin - label.Origin.X) <= 1.0 &&
                       std::abs(w.XMax - (label.Origin.X + box.Width)) <= 1.0 &&
                       std::abs(w.YMin - (label.Origin.Y - box.Ascent)) <= 1.0 &&
                       std::abs(w.YMax - (label.Origin.Y + box.Descent)) <= 1.0;
            });
            EXPECT_TRUE(placed) << label.Text << " at " << label.Origin.X << ", " << label.Origin.Y;
        }

        // The title, as the layout is asked for it.
        const std::vector<std::string> title = WordsOfText(picture.Axes.Title);
        for (const std::string& word : title) EXPECT_NE(std::find(found.begin(), found.end(), word), found.end()) << word;
    }
    EXPECT_EQ(PictureOf({"--axes", "--formula=SIN(x)*COS(y)"}).Axes.Title, "SIN(x)*COS(y)");
    EXPECT_EQ(PictureOf({"--axes", "--title="}).Axes.Title, "");
}

// The SVG is well formed, and a reader draws the lines and labels the PNG shows, within a pixel.
TEST_F(AxesRender, TheSvgDrawsWhatThePngShows)
{
    for (const std::vector<std::string>& arguments : AxesRows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const QImage png = Rendered("axes.png", arguments);
        const std::string svg = PathOf("axes.svg");
        ASSERT_EQ(testing_process::RenderFile(SURFPLOT_BINARY, svg, arguments).Run.ExitCode, 0);
        testing_vector::ExpectWellFormedVectorFile(svg, png.size());
        testing_vector::ExpectSameLines(svg, png);
    }
}

// --fit with axes: every line and label box of the axes lies inside the picture, and the program
// draws that picture.
TEST_F(AxesRender, FitKeepsTheAxesInsideThePicture)
{
    const TTextEngine& text = LoadTextEngine();
    const std::vector<std::vector<std::string>> rows = {
        {"--axes", "--fit"},
        {"--axes", "--fit", "--z-scale=auto", "--formula=exp(-x^2-y^2)/10"},
        {"--axes", "--fit", "--view=30,20", "--formula=(x^2-y^2)/5", "--hidden-lines=remove"},
        {"--axes", "--fit", "--view=0,90", "--formula=x*y"},
        {"--axes", "--fit", "--view=0,0", "--formula=sin(x)"},
        {"--axes", "--fit", "--size=200x600", "--view=120,40", "--z-scale=auto", "--formula=sin(x)*cos(y)"},
        {"--axes", "--fit", "--size=1200x300", "--title=Wide"},
        {"--axes", "--fit", "--size=64x48"},
    };
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        const TPictureSize size = ViewOptionsOf(*ParseCommandLine(arguments).Command).Size;
        const TAxesLayout layout = PictureAxesLayoutAt(picture, size, text);
        const auto inside = [&](double x, double y) { return x >= 0 && y >= 0 && x <= size.Width && y <= size.Height; };
        for (const TAxesLine& line : layout.Lines) {
            EXPECT_TRUE(inside(line.From.X, line.From.Y) && inside(line.To.X, line.To.Y))
                << line.From.X << ", " << line.From.Y << " to " << line.To.X << ", " << line.To.Y;
        }
        for (const TPlacedLabel& label : layout.Labels) {
            const TLabelBox box = text.Measure(label.Text, label.Size);
            EXPECT_TRUE(inside(label.Origin.X, label.Origin.Y - box.Ascent) &&
                        inside(label.Origin.X + box.Width, label.Origin.Y + box.Descent))
                << label.Text << " at " << label.Origin.X << ", " << label.Origin.Y;
        }

        TView3D view;
        view.SetImageSize(size.Width, size.Height);
        TSurfaceRenderer renderer;
        renderer.Draw(picture, view);
        DrawPictureAxes(picture, view.Image, text);
        EXPECT_TRUE(RasterOf(Rendered("fit.png", arguments)) == view.Image);
    }
}

// The dynamic loader's own list of what it loads (LD_DEBUG=files): only a picture with axes loads
// the vector module, cairo and FreeType.
TEST_F(AxesRender, OnlyAPictureWithAxesLoadsTheTextLibraries)
{
    const struct {
        std::vector<std::string> Options;
        bool LoadsText;
    } rows[] = {
        {{}, false},
        {{"--fit", "--z-scale=auto", "--hidden-lines=remove"}, false},
        {{"--axes"}, true},
        {{"--axes", "--title="}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Options));
        std::vector<std::string> arguments{"--render", PathOf("out.png")};
        arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, arguments, {"LD_DEBUG=files"});
        EXPECT_EQ(run.ExitCode, 0);
        for (const char* library : {"surfplot-vector.so", "libcairo.so", "libfreetype.so"}) {
            EXPECT_EQ(run.Error.find(library) != std::string::npos, row.LoadsText) << library;
        }
    }
}

// A program without its vector module beside it (or installed) draws no axes: it says so and
// writes nothing, whatever the format; without --axes it draws as ever.
TEST_F(AxesRender, WithoutTheTextEngineAxesAreAMessageAndNothingIsWritten)
{
    const std::string program = PathOf("surfplot");
    fs::copy_file(SURFPLOT_BINARY, program);
    for (const std::string name : {"out.png", "out.ppm", "out.svg"}) {
        SCOPED_TRACE(name);
        const TProgramRun run = RunProgram(program, {"--render", PathOf(name), "--axes"});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Error.rfind("Cannot draw the axes: the module that draws text could not be loaded:", 0), 0u) << run.Error;
        EXPECT_NE(run.Error.find("surfplot-vector.so"), std::string::npos) << run.Error;
        EXPECT_FALSE(fs::exists(PathOf(name)));
    }
    EXPECT_EQ(RunProgram(program, {"--render", PathOf("plain.png")}).ExitCode, 0);
}

// --title without --axes, a value given to --axes, and either with --eval are usage errors, in
// every mode; nothing is written and no window opens.
TEST_F(AxesRender, MisusedAxesOptionsAreUsageErrors)
{
    const struct {
        std::vector<std::string> Arguments;
        std::string Error;
    } rows[] = {
        {{"--render", PathOf("bad.png"), "--title=Saddle"}, "'--title' needs '--axes'"},
        {{"--render", PathOf("bad.png"), "--title="}, "'--title' needs '--axes'"},
        {{"--title=Saddle"}, "'--title' needs '--axes'"},
        {{"--render", PathOf("bad.png"), "--axes=yes"}, "option '--axes' takes no value"},
        {{"--render", PathOf("bad.png"), "--axes", "--axes"}, "option '--axes' given more than once"},
        {{"--render", PathOf("bad.png"), "--axes", "--title"}, "option '--title' needs a value"},
        {{"--eval=x", "--axes"}, "option '--axes' does not go with '--eval'"},
        {{"--eval=x", "--axes", "--title=t"}, "option '--axes' does not go with '--eval'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Arguments));
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, row.Arguments);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
        EXPECT_EQ(run.Error.rfind("surfplot: " + row.Error + "\n", 0), 0u) << run.Error;
    }
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

}  // namespace
