// --view, --z-scale, --fit and --size as a script runs them: each draws what the panel's fields
// would draw once they hold the view it chose, at the size asked for, and each bad value is a
// usage error.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFile.h"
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
    std::string Rendered(const std::vector<std::string>& arguments, int exitCode = 0)
    {
        const testing_process::TRenderedFile rendered =
            testing_process::RenderFile(SURFPLOT_BINARY, folder_.PathOf("picture.png"), arguments);
        EXPECT_EQ(rendered.Run.ExitCode, exitCode) << rendered.Run.Error;
        return rendered.Bytes;
    }

    // The picture --render writes for the arguments.
    QImage RenderedImage(const std::vector<std::string>& arguments, int exitCode = 0)
    {
        const std::string bytes = Rendered(arguments, exitCode);
        return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    }

    TTempFolder folder_{"surfplot-view-options"};
};

// The smallest rectangle holding every pixel that is not white.
QRect DrawnBox(const QImage& image)
{
    QRect box;
    for (int r = 0; r < image.height(); ++r) {
        for (int c = 0; c < image.width(); ++c) {
            if (image.pixel(c, r) != qRgb(255, 255, 255)) box |= QRect(c, r, 1, 1);
        }
    }
    return box;
}

// The arguments with the view options replaced by the projection and 2D Scale fields' texts they
// lead to, worked out in this process as the window works them out.
std::vector<std::string> WithResultingFields(const std::vector<std::string>& arguments)
{
    const TCommandLine command = *ParseCommandLine(arguments).Command;
    const TSweepParameters parameters = ReadParameters(PanelTextsFromOptions(command));
    const TPictureSize size = ViewOptionsOf(command).Size;
    TView3D view;
    view.SetImageSize(size.Width, size.Height);
    TSurfaceGrid grid;
    THeadlessHost host;
    DrawSurface(parameters, view, grid, host);
    TViewSetting setting = parameters.Setting;
    ChangeViewAfterSampling(ViewOptionsOf(command), grid, setting.Projection, setting.Window, size.Width, size.Height);
    std::vector<std::string> plain;
    for (const std::string& argument : arguments) {
        if (argument.rfind("--view", 0) != 0 && argument.rfind("--z-scale", 0) != 0 && argument != "--fit" &&
            argument.rfind("--aspect", 0) != 0) {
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
        {"--fit", "--size=100x700", "--formula=x^2-y^2"},
        {"--fit", "--z-scale=auto", "--size=900x240", "--hidden-lines=remove", "--formula=sin(x)*cos(y)"},
        {"--aspect=box", "--fit", "--bx1=0", "--bx2=100", "--by1=0", "--by2=1", "--formula=x*y/100"},
        {"--aspect=box", "--view=30,20", "--z-scale=2", "--formula=10*exp(-x^2-y^2)", "--hidden-lines=remove"},
        {"--aspect=box", "--z-scale=auto", "--fit", "--by1=-50", "--by2=50", "--formula=x*y"},
        {"--aspect=equal", "--fit", "--formula=x^2-y^2"},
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
    // The box aspect on a square with heights from -1 to 1: x and y keep their units, z spans 3/4 of 5.
    EXPECT_TRUE(Rendered({"--aspect=box", "--formula=(x+y)/5"}) == Rendered({"--k2=1.875", "--formula=(x+y)/5"}));
    // With it, auto leaves the box's heights as they are, and a number scales them further.
    EXPECT_TRUE(Rendered({"--aspect=box", "--z-scale=auto"}) == Rendered({"--aspect=box"}));
    EXPECT_TRUE(Rendered({"--aspect=box", "--z-scale=2", "--formula=(x+y)/5"}) ==
                Rendered({"--k2=3.75", "--formula=(x+y)/5"}));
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
        {"--size=15x500"}, {"--size=600x8193"}, {"--size=600"}, {"--size=ax5"}, {"--size=600x500x2"}, {"--size="},
        {"--size=600x15"}, {"--size=8193x500"}, {"--size=-600x500"}, {"--size=600X500"}, {"--size=x500"},
        {"--size=99999999999x500"}, {"--eval=x", "--size=600x500"},
        {"--aspect=cube"}, {"--aspect="}, {"--aspect=Box"}, {"--eval=x", "--aspect=box"},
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

// --size=600x500 is the default picture: the pictures kept from before it existed, and the same
// bytes as without it whatever else is asked for.
TEST_F(ViewOptions, SizeOf600x500DrawsTheDefaultPicture)
{
    const struct {
        const char* Picture;
        std::vector<std::string> Options;
        int ExitCode;
    } kept[] = {
        {"default.png", {}, 0},
        {"one-over-x.png", {"--formula=1/x"}, 1},
        {"unit.png", {"--bx1=0", "--bx2=1", "--by1=0", "--by2=1"}, 0},
    };
    for (const auto& row : kept) {
        SCOPED_TRACE(row.Picture);
        std::vector<std::string> arguments = row.Options;
        arguments.push_back("--size=600x500");
        const QImage expected(QString::fromStdString(std::string(SURFPLOT_FIXTURES "/") + row.Picture));
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(RenderedImage(arguments, row.ExitCode).convertToFormat(QImage::Format_RGB888) ==
                    expected.convertToFormat(QImage::Format_RGB888));
    }
    const std::vector<std::string> options{"--fit", "--z-scale=auto", "--hidden-lines=remove", "--formula=x*y"};
    std::vector<std::string> sized = options;
    sized.push_back("--size=600x500");
    EXPECT_TRUE(Rendered(sized) == Rendered(options));
}

// At W x H the world window spans the W columns and H rows: x1 on the left edge, y2 on the top.
// Seen straight down onto a 2D Scale of -5 to 5 both ways, the surface boundary's square from
// -2.5 to 2.5 lands from a quarter to three quarters of each side.
TEST_F(ViewOptions, SizeMapsTheWorldWindowOntoThatManyPixels)
{
    const std::vector<std::string> straightDown{"--formula=x*y", "--i1=1", "--i2=0", "--j1=0", "--j2=1", "--k1=0",
                                                "--k2=0", "--x1=-5", "--x2=5", "--y1=-5", "--y2=5"};
    for (const QSize size : {QSize(600, 500), QSize(200, 100), QSize(16, 16), QSize(1000, 40), QSize(92, 700)}) {
        SCOPED_TRACE(testing::PrintToString(std::pair(size.width(), size.height())));
        std::vector<std::string> arguments = straightDown;
        arguments.push_back("--size=" + std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QImage picture = RenderedImage(arguments);
        ASSERT_EQ(picture.size(), size);
        const QRect box = DrawnBox(picture);
        EXPECT_EQ(box.left(), size.width() / 4);
        EXPECT_EQ(box.right(), size.width() * 3 / 4);
        EXPECT_EQ(box.top(), size.height() / 4);
        EXPECT_EQ(box.bottom(), size.height() * 3 / 4);
    }
}

// --fit on a tall narrow picture: a unit as long across as up, so that the square surface boundary
// seen from the top is a square of pixels that fills the width but for the margins.
TEST_F(ViewOptions, FitOnATallPictureKeepsAUnitAsLongAcrossAsUp)
{
    const std::vector<std::string> fromTheTop{"--size=100x700", "--view=0,90", "--formula=x*y"};
    std::vector<std::string> fitted = fromTheTop;
    fitted.push_back("--fit");
    const QRect box = DrawnBox(RenderedImage(fitted));
    EXPECT_NEAR(box.width(), box.height(), 1);
    EXPECT_NEAR(box.width(), 100 / 1.1, 1);  // 5 % of the extent left on each side
    EXPECT_NEAR(box.center().y(), 350, 1);
    // Unfitted, the default 2D Scale stretches it up.
    const QRect stretched = DrawnBox(RenderedImage(fromTheTop));
    EXPECT_GT(stretched.height(), 2 * stretched.width());
}

// The drawn (not white) pixels of `one` with no pixel of the same colour in `other` within
// `reach` pixels each way: lines that lie where the other picture has them count nothing, wherever
// rounding moved them by a pixel.
int PixelsAstray(const QImage& one, const QImage& other, int reach)
{
    int astray = 0;
    for (int r = 0; r < one.height(); ++r) {
        for (int c = 0; c < one.width(); ++c) {
            const QRgb colour = one.pixel(c, r);
            if (colour == qRgb(255, 255, 255)) continue;
            bool near = false;
            for (int dr = -reach; dr <= reach && !near; ++dr) {
                for (int dc = -reach; dc <= reach && !near; ++dc) {
                    near = other.valid(c + dc, r + dr) && other.pixel(c + dc, r + dr) == colour;
                }
            }
            astray += !near;
        }
    }
    return astray;
}

// Heights far beyond the picture's pixels, or far below them, with a view chosen from the samples:
// the sweep's picture is provisional, and the chosen view draws the surface as the unscaled
// formula draws it, up to the rounding of a pixel or two (and a few pixels where the underside
// barely shows at the outline).
TEST_F(ViewOptions, LargeAndSmallHeightsDrawWithAChosenView)
{
    const std::vector<std::string> scales = {"10000000", "10^12", "10^300", "10^(-300)"};
    const std::vector<std::string> formulas = {"x", "x*y", "exp(-x^2-y^2)"};
    const std::vector<std::vector<std::string>> chosenViews = {
        {"--z-scale=auto", "--fit"},
        {"--view=30,25", "--z-scale=auto", "--fit", "--hidden-lines=remove"},
    };
    for (const std::vector<std::string>& chosen : chosenViews) {
        for (const std::string& formula : formulas) {
            std::vector<std::string> unscaled = chosen;
            unscaled.push_back("--formula=" + formula);
            const QImage expected = RenderedImage(unscaled);
            for (const std::string& scale : scales) {
                std::vector<std::string> scaled = chosen;
                scaled.push_back("--formula=" + scale + "*(" + formula + ")");
                SCOPED_TRACE(testing::PrintToString(scaled));
                const QImage picture = RenderedImage(scaled);
                ASSERT_EQ(picture.size(), expected.size());
                EXPECT_LE(PixelsAstray(picture, expected, 2), 5);
                EXPECT_LE(PixelsAstray(expected, picture, 2), 5);
            }
        }
    }
}

// --fit leaves the same margin on every side, at least a pixel even on the smallest pictures,
// whatever is drawn.
TEST_F(ViewOptions, FitLeavesTheSameMarginOnEverySide)
{
    const std::vector<std::vector<std::string>> drawings = {
        {},
        {"--view=30,25", "--z-scale=auto", "--hidden-lines=remove"},
        {"--formula=x^2-y^2", "--surface=filled", "--z-range=-3:4"},
    };
    for (const auto& [width, height] : {std::pair{16, 16}, {17, 23}, {31, 17}, {16, 400}, {400, 16}}) {
        for (const std::vector<std::string>& drawing : drawings) {
            std::vector<std::string> arguments = drawing;
            arguments.push_back("--fit");
            arguments.push_back("--size=" + std::to_string(width) + "x" + std::to_string(height));
            SCOPED_TRACE(testing::PrintToString(arguments));
            const QRect box = DrawnBox(RenderedImage(arguments));
            ASSERT_FALSE(box.isEmpty());
            EXPECT_GE(box.left(), 1);
            EXPECT_GE(box.top(), 1);
            EXPECT_LE(box.right(), width - 2);
            EXPECT_LE(box.bottom(), height - 2);
            EXPECT_NEAR(box.left(), width - 1 - box.right(), 1);
            EXPECT_NEAR(box.top(), height - 1 - box.bottom(), 1);
        }
    }
}

// Without a chosen view the sweep's own picture stands, and a point beyond its 32-bit pixels ends
// the run; so it does when the view chosen lands the points where the sweep did.
TEST_F(ViewOptions, LargeHeightsWithoutAChosenViewEndWithTheFault)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--formula=10000000*x"},
        {"--formula=10^12*x*y", "--view=30,25"},
        {"--formula=10^300*exp(-x^2-y^2)", "--hidden-lines=remove"},
        {"--formula=10000000*x", "--z-scale=1"},
        {"--formula=10000000*x", "--z-scale=1", "--hidden-lines=remove", "--colour=height"},
    };
    for (const std::vector<std::string>& arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const testing_process::TRenderedFile rendered =
            testing_process::RenderFile(SURFPLOT_BINARY, folder_.PathOf("picture.png"), arguments);
        EXPECT_EQ(rendered.Run.ExitCode, 1);
        EXPECT_EQ(rendered.Run.Error, "Invalid floating point operation\n");
        EXPECT_FALSE(rendered.Bytes.empty());
    }
}

}  // namespace
