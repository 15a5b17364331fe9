// surfplot --render --axes run as a script runs it, checked against the layout worked out in this
// process: the PNG is the plain picture with the layout drawn over it, the PDF holds the layout's
// labels as text at their boxes, the SVG draws what the PNG shows, and --fit keeps the axes inside
// the picture, and a surface cut to a height range hides the box's edges only with what is left of
// it. This test lies beside the vector module, where LoadTextEngine finds it.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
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
#include "app/ColourOptions.h"
#include "app/CommandLine.h"
#include "app/ContourOptions.h"
#include "app/HeadlessHost.h"
#include "app/HeightRangeOption.h"
#include "app/RenderCommand.h"
#include "app/SurfaceOptions.h"
#include "app/SurfaceSweep.h"
#include "app/SweepOptions.h"
#include "app/ViewOptions.h"
#include "files/TextEngine.h"
#include "numeric/FieldText.h"
#include "view/AxesBox.h"
#include "view/PictureAxes.h"
#include "view/PixelMapping.h"
#include "view/SurfaceTriangles.h"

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
    TSweepParameters parameters = ReadParameters(texts, GridStepsOf(command));
    parameters.Heights = HeightRangeOf(command);
    parameters.Undefined = UndefinedPointsOf(command);
    const TViewOptions options = ViewOptionsOf(command);
    TView3D view;
    view.SetImageSize(options.Size.Width, options.Size.Height);
    TSurfacePicture picture{.Grid = {},
                            .Setting = parameters.Setting,
                            .HiddenLines = HiddenLinesFromOption(command),
                            .Axes = AxesOptionsOf(command, texts[TPanelField::Formula]),
                            .Heights = parameters.Heights,
                            .Colouring = ColouringOf(command),
                            .Contours = ContourOptionsOf(command),
                            .Surface = SurfaceStyleOf(command)};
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

// The arguments of the picture without its axes, drawn over the 2D Scale the picture with them has
// (which --axes fits when no 2D Scale option is given).
std::vector<std::string> PlainArguments(const std::vector<std::string>& arguments, const TSurfacePicture& picture)
{
    std::vector<std::string> plain = Without(arguments, {"--axes", "--title", "--fit", "--x1", "--x2", "--y1", "--y2"});
    const TWorldWindow& window = picture.Setting.Window;
    for (const auto& [option, value] : {std::pair{"--x1=", window.WindowX1}, {"--x2=", window.WindowX2},
                                        {"--y1=", window.WindowY1}, {"--y2=", window.WindowY2}}) {
        plain.push_back(option + FieldText(value));
    }
    return plain;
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

    // The axes' layout over the picture --render draws without them, for `picture` (PictureOf).
    TAxesLayout LayoutOver(const std::vector<std::string>& arguments, const TSurfacePicture& picture,
                           const TTextEngine& text)
    {
        const TRaster plain = RasterOf(Rendered("plain.png", PlainArguments(arguments, picture)));
        return LayOutAxes(picture, plain, text, picture.Axes);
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
        const TSurfacePicture picture = PictureOf(arguments);
        const TRaster plain = RasterOf(Rendered("plain.png", PlainArguments(arguments, picture)));
        const TRaster withAxes = RasterOf(Rendered("axes.png", arguments));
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
        const TAxesLayout layout = LayoutOver(arguments, picture, text);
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

// The SVG holds exactly the labels of the layout that its PNG has, each as a text element that
// reads back as the label (a title with XML's own characters and letters beyond ASCII too), set
// at the label's size on its baseline.
TEST_F(AxesRender, TheSvgHoldsTheLayoutsLabelsAsText)
{
    const TTextEngine& text = LoadTextEngine();
    std::vector<std::vector<std::string>> rows = AxesRows;
    rows.push_back({"--axes", "--title=Tom & Jerry's <x> \"y\" \u2014 P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd"});
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        const TAxesLayout layout = LayoutOver(arguments, picture, text);
        const std::string svg = PathOf("labels.svg");
        ASSERT_EQ(testing_process::RenderFile(SURFPLOT_BINARY, svg, arguments).Run.ExitCode, 0);
        std::vector<std::string> expected, found;
        for (const TPlacedLabel& label : layout.Labels) {
            std::ostringstream placed;
            placed << label.Text << " | " << label.Size << " | " << std::lround(label.Origin.Y * 100);
            expected.push_back(placed.str());
        }
        for (std::size_t k = 1; k <= layout.Labels.size() + 1; ++k) {
            const std::string element = "//*[local-name()='text'][" + std::to_string(k) + "]";
            const TProgramRun run = RunProgram("/usr/bin/xmllint",
                {"--xpath", "concat(count(" + element + "), '|', string(" + element + "), '|', " + element + "/@font-size, '|', " +
                                element + "/@y)", svg});
            if (run.Out.rfind("0|", 0) == 0) break;
            const std::vector<std::string> fields = [&] {
                std::vector<std::string> parts;
                std::string rest = run.Out.substr(2, run.Out.size() - 3);
                for (std::size_t bar; (bar = rest.rfind('|')) != std::string::npos && parts.size() < 2; rest.erase(bar)) {
                    parts.insert(parts.begin(), rest.substr(bar + 1));
                }
                parts.insert(parts.begin(), rest);
                return parts;
            }();
            ASSERT_EQ(fields.size(), 3u) << run.Out;
            std::ostringstream read;
            read << fields[0] << " | " << std::stod(fields[1]) << " | " << std::lround(std::stod(fields[2]) * 100);
            found.push_back(read.str());
        }
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
        if (&arguments == &rows.back()) {
            const bool titled = std::any_of(found.begin(), found.end(), [&](const std::string& label) {
                return label.rfind(picture.Axes.Title + " | ", 0) == 0;
            });
            EXPECT_TRUE(titled) << picture.Axes.Title;
        }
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

// Axes over the 2D Scale nobody chose are fitted as --fit fits them; a 2D Scale option is kept.
TEST_F(AxesRender, AxesWithoutA2DScaleOptionAreFitted)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--axes"},
        {"--axes", "--view=30,20", "--formula=x^2+y^2", "--hidden-lines=remove"},
        {"--axes", "--size=300x250", "--colour=height", "--formula=sin(x)*cos(y)"},
        {"--axes", "--z-scale=auto", "--formula=exp(-x^2-y^2)/10", "--title=low"},
    };
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> fitted = arguments;
        fitted.push_back("--fit");
        EXPECT_TRUE(RasterOf(Rendered("axes.png", arguments)) == RasterOf(Rendered("fit.png", fitted)));
    }
    const TWorldWindow kept = PictureOf({"--axes", "--x1=-6"}).Setting.Window;
    EXPECT_EQ(kept, (TWorldWindow{-6, 5, -2.3, 2.3}));
    EXPECT_EQ(PictureOf({"--x2=5", "--axes"}).Setting.Window, (TWorldWindow{-5, 5, -2.3, 2.3}));
}

// Fitted, a picture keeps room at its right for its colour bar (or key), which therefore always
// stands, however the surface and its labels fill the rest.
TEST_F(AxesRender, TheFitMakesRoomForTheColourBar)
{
    const TTextEngine& text = LoadTextEngine();
    const std::vector<std::vector<std::string>> rows = {
        {"--colour=height", "--formula=sqrt(4-x^2-y^2)", "--undefined=skip"},
        {"--colour=height", "--formula=0.0001*x*y"},
        {"--colour=height", "--size=300x250"},
        {"--colour=height", "--size=300x250", "--formula=0.0001*x*y", "--view=30,30"},
        {"--surface=filled", "--formula=sqrt(4-x^2-y^2)", "--undefined=skip", "--view=-40,20"},
        {"--contours=12", "--formula=x*y", "--size=300x250"},  // the key of the levels
        {"--colour=height", "--contours=6", "--size=1000x200", "--formula=x^2-y^2"},
    };
    for (std::vector<std::string> arguments : rows) {
        arguments.insert(arguments.end(), {"--axes", "--fit"});
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        const TPictureSize size = ViewOptionsOf(*ParseCommandLine(arguments).Command).Size;
        EXPECT_TRUE(PictureAnnotationsAt(picture, size, text).Bar.has_value());
        const testing_process::TRenderedFile rendered =
            testing_process::RenderFile(SURFPLOT_BINARY, PathOf("bar.png"), arguments);
        EXPECT_EQ(rendered.Run.ExitCode, 0);
        EXPECT_EQ(rendered.Run.Error.find("colour bar left out"), std::string::npos) << rendered.Run.Error;
    }
}

// Without the fit, a bar with no free place is left out, and standard error says so.
TEST_F(AxesRender, ABarWithoutAFreePlaceIsSaidToBeLeftOut)
{
    const std::vector<std::string> crowded = {"--axes", "--colour=height", "--formula=sin(x)*cos(y)", "--x1=-1.5",
                                              "--x2=1.5", "--y1=-1.2", "--y2=1.2"};
    const testing_process::TRenderedFile rendered = testing_process::RenderFile(SURFPLOT_BINARY, PathOf("c.png"), crowded);
    EXPECT_EQ(rendered.Run.ExitCode, 0);
    EXPECT_EQ(rendered.Run.Error, "colour bar left out: no free place (--fit makes room)\n");
    EXPECT_FALSE(PictureAnnotationsAt(PictureOf(crowded), {600, 500}, LoadTextEngine()).Bar.has_value());
    // After the note of the undefined points, on a line of its own.
    std::vector<std::string> skipping = crowded;
    skipping.insert(skipping.end(), {"--undefined=skip", "--formula=sin(x)*cos(y)/x"});
    std::erase(skipping, "--formula=sin(x)*cos(y)");
    const std::string said = testing_process::RenderFile(SURFPLOT_BINARY, PathOf("d.png"), skipping).Run.Error;
    EXPECT_NE(said.find("undefined; first:"), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("\ncolour bar left out: no free place (--fit makes room)\n")) << said;
}

// Where two axes meet at a corner, their tick labels stand a label's height apart or more, so that
// they never read as one ("2.5 2.5"): each label is taken to be of the axis whose edge lies nearest.
TEST_F(AxesRender, LabelsOfTwoAxesStandApart)
{
    const TTextEngine& text = LoadTextEngine();
    const std::vector<std::vector<std::string>> rows = {
        {"--colour=height", "--size=300x250", "--formula=0.0001*x*y"},
        {"--size=300x250"},
        {"--bx1=0", "--bx2=10", "--by1=0", "--by2=10", "--formula=x+y"},
        {"--view=30,20", "--formula=(x^2-y^2)/5"},
        {"--view=-60,35", "--hidden-lines=remove"},
        {"--formula=2*x*y*exp(-(x^2+y^2)/2)", "--bx1=-3", "--bx2=3", "--by1=-3", "--by2=3", "--view=35,25", "--z-scale=2.5"},
        {"--aspect=box", "--bx1=0", "--bx2=100", "--by1=0", "--by2=1", "--formula=x*y/100", "--view=45,20"},
    };
    const auto distanceToSegment = [](TVectorPoint p, TVectorPoint a, TVectorPoint b) {
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
    };
    for (std::vector<std::string> arguments : rows) {
        arguments.push_back("--axes");
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        const TPictureSize size = ViewOptionsOf(*ParseCommandLine(arguments).Command).Size;
        TView3D view;
        view.SetImageSize(size.Width, size.Height);
        TSurfaceRenderer renderer;
        renderer.Draw(picture, view);
        std::vector<TAxisTicks> chosen;
        const TAxesLayout layout = LayOutAxes(picture, view.Image, text, picture.Axes, chosen);

        struct TTickLabel {
            std::string Text;
            int Axis;
            double Left, Top, Right, Bottom;
        };
        std::vector<TTickLabel> labels;
        for (const TPlacedLabel& label : layout.Labels) {
            const TLabelBox box = text.Measure(label.Text, label.Size);
            const TVectorPoint middle{label.Origin.X + box.Width / 2, label.Origin.Y + (box.Descent - box.Ascent) / 2};
            int nearest = -1;
            double nearestDistance = INFINITY;
            for (const TAxisTicks& axis : chosen) {
                const auto& texts = axis.LabelledTexts;
                if (std::find(texts.begin(), texts.end(), label.Text) == texts.end()) continue;
                const double distance = distanceToSegment(middle, axis.EdgeFrom, axis.EdgeTo);
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = axis.Axis;
                }
            }
            if (nearest < 0) continue;  // the title or a name
            labels.push_back({label.Text, nearest, label.Origin.X, label.Origin.Y - box.Ascent,
                              label.Origin.X + box.Width, label.Origin.Y + box.Descent});
        }
        const double height = text.Metrics(AxesLabelSize(size)).Ascent + text.Metrics(AxesLabelSize(size)).Descent;
        for (std::size_t a = 0; a < labels.size(); ++a) {
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                const TTickLabel& p = labels[a];
                const TTickLabel& q = labels[b];
                if (p.Axis == q.Axis) continue;
                const double across = std::max({0.0, p.Left - q.Right, q.Left - p.Right});
                const double up = std::max({0.0, p.Top - q.Bottom, q.Top - p.Bottom});
                EXPECT_GE(std::hypot(across, up), height - 1e-9) << p.Text << " of axis " << p.Axis << " and "
                                                                  << q.Text << " of axis " << q.Axis;
            }
        }
    }
}

// However the 2D Scale puts the box, none of its lines crosses the title's rows.
TEST_F(AxesRender, NoLineOfTheAxesCrossesTheTitlesRows)
{
    const TTextEngine& text = LoadTextEngine();
    const std::vector<std::vector<std::string>> rows = {
        {"--x1=-3", "--x2=3", "--y1=-1.5", "--y2=1.8", "--formula=exp(-x^2-y^2)*2"},
        {"--x1=-5", "--x2=5", "--y1=-3", "--y2=1", "--formula=x^2+y^2", "--hidden-lines=remove"},
        {"--x1=-3", "--x2=3", "--y1=-1.5", "--y2=1.8", "--formula=exp(-x^2-y^2)*2", "--size=300x250"},
    };
    for (std::vector<std::string> arguments : rows) {
        arguments.push_back("--axes");
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        const TPictureSize size = ViewOptionsOf(*ParseCommandLine(arguments).Command).Size;
        const TAxesLayout layout = PictureAxesLayoutAt(picture, size, text);
        const auto title = std::find_if(layout.Labels.begin(), layout.Labels.end(),
                                        [&](const TPlacedLabel& label) { return label.Text == picture.Axes.Title; });
        ASSERT_NE(title, layout.Labels.end());
        const TLabelBox box = text.Measure(title->Text, title->Size);
        const double top = title->Origin.Y - box.Ascent, bottom = title->Origin.Y + box.Descent;
        int crossing = 0;
        for (const TAxesLine& line : layout.Lines) {
            crossing += std::max(line.From.Y, line.To.Y) > top + 1e-9 && std::min(line.From.Y, line.To.Y) < bottom - 1e-9;
        }
        EXPECT_EQ(crossing, 0);
        // Some line reached up to the title's rows and stops short of them.
        EXPECT_TRUE(std::any_of(layout.Lines.begin(), layout.Lines.end(), [&](const TAxesLine& line) {
            return std::min(line.From.Y, line.To.Y) <= bottom + 1.0 + 1e-9 && std::max(line.From.Y, line.To.Y) > bottom;
        })) << "no line comes near the title";
    }
}

// A box around a rectangle of x in [0, 100] and y in [0, 1]: with the box aspect its sides are
// drawn equally long, and from every side its labels stay apart.
TEST_F(AxesRender, BoxAspectDrawsALongThinRectangleSquareWithLabelsApart)
{
    const TTextEngine& text = LoadTextEngine();
    const std::vector<std::string> slab = {"--aspect=box", "--axes", "--fit", "--formula=x*y/100", "--bx1=0",
                                           "--bx2=100", "--by1=0", "--by2=1"};
    const std::vector<std::vector<std::string>> views = {
        {}, {"--view=0,90"}, {"--view=30,30"}, {"--view=-60,20", "--hidden-lines=remove"}, {"--view=200,10"},
    };
    for (const std::vector<std::string>& view : views) {
        std::vector<std::string> arguments = slab;
        arguments.insert(arguments.end(), view.begin(), view.end());
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TSurfacePicture picture = PictureOf(arguments);
        // The grid's x values span 100 and its y values about 1: y's unit is drawn that many times as
        // long as in equal units, x's as long, so that both edges stand equally long in space.
        const std::vector<double>& xs = picture.Grid.XValues;
        const std::vector<double>& ys = picture.Grid.YValues;
        const double across = (xs.back() - xs.front()) / (ys.back() - ys.front());
        const TProjection& p = picture.Setting.Projection;
        const TProjection& equal = PictureOf(Without(arguments, {"--aspect"})).Setting.Projection;
        EXPECT_NEAR(std::hypot(p.ProjI1, p.ProjI2) / std::hypot(equal.ProjI1, equal.ProjI2), 1.0, 1e-12);
        EXPECT_NEAR(std::hypot(p.ProjJ1, p.ProjJ2) / std::hypot(equal.ProjJ1, equal.ProjJ2), across, 1e-10);
        if (view == std::vector<std::string>{"--view=0,90"}) {
            // From straight above the square is seen as one.
            EXPECT_NEAR(std::hypot(p.ProjI1, p.ProjI2) * across, std::hypot(p.ProjJ1, p.ProjJ2), 1e-10);
        }
        const TAxesLayout layout = PictureAxesLayoutAt(picture, {600, 500}, text);
        ASSERT_GE(layout.Labels.size(), 6u);
        for (std::size_t a = 0; a < layout.Labels.size(); ++a) {
            for (std::size_t b = a + 1; b < layout.Labels.size(); ++b) {
                const TPlacedLabel& first = layout.Labels[a];
                const TPlacedLabel& second = layout.Labels[b];
                const TLabelBox boxA = text.Measure(first.Text, first.Size);
                const TLabelBox boxB = text.Measure(second.Text, second.Size);
                const bool apart = first.Origin.X + boxA.Width <= second.Origin.X ||
                                   second.Origin.X + boxB.Width <= first.Origin.X ||
                                   first.Origin.Y + boxA.Descent <= second.Origin.Y - boxB.Ascent ||
                                   second.Origin.Y + boxB.Descent <= first.Origin.Y - boxA.Ascent;
                EXPECT_TRUE(apart) << first.Text << " and " << second.Text;
            }
        }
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

// The distance from p to the segment from a to b.
double DistanceToSegment(TVectorPoint p, TVectorPoint a, TVectorPoint b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// The pixels of the box's edges that meet its farthest corner, the only edges that the surface can
// stand in front of (they lie on the faces turned away from the viewer), a half pixel apart along
// them. Pixels within 6 of a corner of the box, where other edges and ticks meet them, within 3
// of the other edges, which cross them on the picture and are drawn over the surface, and near
// the picture's border are left out.
std::vector<QPoint> FarEdgePixels(const TSurfacePicture& picture, QSize size)
{
    TAxesBox box;
    TBoxOnPicture onPicture;
    const TPixelMapping mapping = PixelMappingOf(picture.Setting.Window, size.width(), size.height());
    if (!AxesBoxOf(picture.Grid, picture.Heights, box) || !BoxOnPicture(box, picture.Setting.Projection, mapping, onPicture)) {
        return {};
    }
    const std::array<bool, 8> farthest = FarthestCorners(box, TowardViewer(picture.Setting.Projection));
    const auto nearAnotherEdge = [&](TVectorPoint p) {
        for (const TBoxEdge& edge : BoxEdges()) {
            const bool far = farthest[edge.Low] || farthest[edge.High];
            if (!far && DistanceToSegment(p, onPicture.Corners[edge.Low], onPicture.Corners[edge.High]) < 3) return true;
        }
        return false;
    };
    std::vector<QPoint> pixels;
    for (const TBoxEdge& edge : BoxEdges()) {
        if (!farthest[edge.Low] && !farthest[edge.High]) continue;
        const TVectorPoint a = onPicture.Corners[edge.Low];
        const TVectorPoint b = onPicture.Corners[edge.High];
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        for (double along = 6; along <= length - 6; along += 0.5) {
            const double x = a.X + (b.X - a.X) * along / length;
            const double y = a.Y + (b.Y - a.Y) * along / length;
            const QPoint pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
            const bool inside = pixel.x() >= 3 && pixel.y() >= 3 && pixel.x() < size.width() - 3 && pixel.y() < size.height() - 3;
            if (!inside || nearAnotherEdge({x, y})) continue;
            if (pixels.empty() || pixels.back() != pixel) pixels.push_back(pixel);
        }
    }
    return pixels;
}

// How many pixels of the square of `reach` around (c, r) have the property.
template <class TProperty>
int CountAround(const QImage& image, QPoint pixel, int reach, TProperty&& property)
{
    int count = 0;
    for (int r = pixel.y() - reach; r <= pixel.y() + reach; ++r) {
        for (int c = pixel.x() - reach; c <= pixel.x() + reach; ++c) count += property(image.pixel(c, r));
    }
    return count;
}

bool IsAxesGrey(QRgb pixel) { return qRed(pixel) == AxesGrey.Red && qGreen(pixel) == AxesGrey.Green && qBlue(pixel) == AxesGrey.Blue; }
bool IsWhite(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

// With a height range, what the range cuts away is not drawn and hides nothing: a far edge of the
// box is seen wherever no surface within the range lies in front of it (above the rim of a bowl
// cut at its top, say), and is hidden wherever that surface does. Where the surface lies is read
// from the same picture filled, without its axes; the PNG shows the edge as grey pixels, the SVG
// and PDF as their readers draw them, as ink.
TEST_F(AxesRender, OnlyTheSurfaceWithinTheHeightRangeHidesTheBoxsEdges)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--axes", "--formula=x^2+y^2", "--view=30,25", "--fit", "--z-range=:4", "--hidden-lines=remove"},
        {"--axes", "--formula=x^2+y^2", "--view=30,25", "--fit", "--z-range=:4", "--surface=filled"},
        {"--axes", "--formula=(x^2-y^2)/2", "--view=120,30", "--fit", "--z-range=-1.5:1.5", "--hidden-lines=remove"},
        {"--axes", "--formula=(x^2-y^2)/2", "--view=120,30", "--fit", "--z-range=-1.5:1.5", "--surface=filled"},
        {"--axes", "--formula=-(x^2+y^2)", "--view=-60,35", "--fit", "--z-range=-5:", "--surface=filled"},
        {"--axes", "--formula=x^2+y^2", "--view=210,40", "--z-range=1:5", "--hidden-lines=remove"},
    };
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const QImage png = Rendered("cut.png", arguments);
        const TSurfacePicture picture = PictureOf(arguments);
        TSurfacePicture filled = picture;
        filled.Surface = {.Kind = TSurfaceKind::Filled, .Mesh = false};
        filled.Axes.Show = false;
        TView3D view;
        view.SetImageSize(png.width(), png.height());
        TSurfaceRenderer().Draw(filled, view);
        const QImage surface = testing_vector::ImageOfRaster(view.Image);
        const auto notWhite = [](QRgb pixel) { return !IsWhite(pixel); };

        std::vector<QPoint> open;
        int covered = 0;
        int seenWhereOpen = 0;
        int hiddenWhereCovered = 0;
        for (const QPoint pixel : FarEdgePixels(picture, png.size())) {
            const int surfaceNear = CountAround(surface, pixel, 2, notWhite);
            if (surfaceNear == 0) {
                open.push_back(pixel);
                seenWhereOpen += CountAround(png, pixel, 1, IsAxesGrey) > 0;
            } else if (surfaceNear == 25) {
                ++covered;
                hiddenWhereCovered += CountAround(png, pixel, 1, IsAxesGrey) == 0;
            }
        }
        ASSERT_GE(open.size(), 20u);
        ASSERT_GE(covered, 20);
        EXPECT_EQ(seenWhereOpen, static_cast<int>(open.size()));
        EXPECT_EQ(hiddenWhereCovered, covered);

        for (const std::string name : {"cut.svg", "cut.pdf"}) {
            ASSERT_EQ(testing_process::RenderFile(SURFPLOT_BINARY, PathOf(name), arguments).Run.ExitCode, 0);
            const QImage drawn = testing_vector::RasterisedVectorFile(PathOf(name), png.size());
            ASSERT_EQ(drawn.size(), png.size()) << name;
            int inked = 0;
            for (const QPoint pixel : open) inked += testing_vector::InkNear(drawn, pixel.x(), pixel.y(), 40);
            EXPECT_EQ(inked, static_cast<int>(open.size())) << name;
        }
    }
}

}  // namespace
