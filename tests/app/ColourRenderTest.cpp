// --colour and --colour-map as a script runs them: --colour=red is the picture as ever; coloured by
// height, the same lines as the red picture, in every format and however the run ends; bad values
// are usage errors.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFile.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "VectorRasterCheck.h"

using surfplot::testing_process::ExpectUnusableRender;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RenderFile;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
using surfplot::testing_process::TRenderedFile;
using namespace surfplot::testing_vector;
using namespace surfplot::testing_files;

namespace {

class ColourRender : public testing::Test {
protected:
    TRenderedFile Render(const std::string& name, const std::vector<std::string>& options)
    {
        return RenderFile(SURFPLOT_BINARY, folder_.PathOf(name), options);
    }
    QImage Image(const std::string& name) const { return QImage(QString::fromStdString(folder_.PathOf(name))); }
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    TTempFolder folder_{"surfplot-colour-render"};
};

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

bool IsWhite(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

// Pixels that are white in one picture and not in the other.
int LinesApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int r = 0; r < a.height(); ++r) {
        for (int c = 0; c < a.width(); ++c) apart += IsWhite(a.pixel(c, r)) != IsWhite(b.pixel(c, r));
    }
    return apart;
}

// Pixels of pure red or pure blue: the red picture's colours, which no map colour is.
int RedOrBluePixels(const QImage& image)
{
    int count = 0;
    for (int r = 0; r < image.height(); ++r) {
        for (int c = 0; c < image.width(); ++c) {
            const QRgb pixel = image.pixel(c, r);
            count += pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 0, 255);
        }
    }
    return count;
}

struct TCase {
    const char* Name;
    std::vector<std::string> Options;
    int ExitCode;
};

const TCase Cases[] = {
    {"default", {}, 0},
    {"hidden lines removed", {"--hidden-lines=remove"}, 0},
    {"saddle, hidden lines removed", {"--formula=(x^2-y^2)/5", "--hidden-lines=remove", "--i2=0.6"}, 0},
    {"ended by a message", {"--formula=1/x"}, 1},
    {"ended by a message, hidden lines removed", {"--formula=1/x", "--hidden-lines=remove"}, 1},
    {"undefined points skipped", {"--formula=sqrt(1-x^2-y^2)", "--undefined=skip", "--hidden-lines=remove"}, 0},
    {"view chosen", {"--view=30,20", "--fit", "--steps=80"}, 0},
};

TEST_F(ColourRender, RedIsThePictureAsEver)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TRenderedFile plain = Render("plain.png", c.Options);
        ASSERT_EQ(plain.Run.ExitCode, c.ExitCode) << plain.Run.Error;
        const TRenderedFile red = Render("red.png", With(c.Options, {"--colour=red"}));
        EXPECT_EQ(red.Run.ExitCode, c.ExitCode);
        EXPECT_EQ(red.Run.Error, plain.Run.Error);
        EXPECT_TRUE(red.Bytes == plain.Bytes);
    }
}

TEST_F(ColourRender, HeightColoursTheRedPicturesLinesInEveryFormat)
{
    for (const TCase& c : Cases) {
        for (const std::string map : {"viridis", "cool-warm"}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + map);
            const TRenderedFile plain = Render("plain.png", c.Options);
            ASSERT_EQ(plain.Run.ExitCode, c.ExitCode) << plain.Run.Error;
            const std::vector<std::string> coloured = With(c.Options, {"--colour=height", "--colour-map=" + map});
            const TRenderedFile png = Render("coloured.png", coloured);
            EXPECT_EQ(png.Run.ExitCode, c.ExitCode);
            EXPECT_EQ(png.Run.Error, plain.Run.Error);
            const QImage image = Image("coloured.png");
            EXPECT_EQ(LinesApart(image, Image("plain.png")), 0);
            EXPECT_EQ(RedOrBluePixels(image), 0);
            // Cool-warm's pale middle is too light for the line check's ink threshold.
            if (map != "viridis") continue;
            for (const std::string name : {"coloured.svg", "coloured.pdf"}) {
                const TRenderedFile vector = Render(name, coloured);
                EXPECT_EQ(vector.Run.ExitCode, c.ExitCode);
                EXPECT_EQ(vector.Run.Error, plain.Run.Error);
                ExpectWellFormedVectorFile(PathOf(name), image.size());
                ExpectSameLines(PathOf(name), image);
                EXPECT_EQ(RedOrBluePixels(RasterisedVectorFile(PathOf(name), image.size())), 0) << name;
            }
        }
    }
}

// With axes, a colour bar beside the picture: it only adds ink where the red picture with axes
// has none, and the vector files show the same lines and bar.
TEST_F(ColourRender, ColourBarCoversNoLineOrLabel)
{
    // Each over a 2D Scale of its own, so that the fit of the axes, which keeps room for the bar,
    // leaves the red picture and the coloured one alike. The last fills the picture: no place is
    // left where the bar covers nothing, so it is left out, and standard error says so.
    const std::vector<std::string> defaultScale = {"--x1=-5", "--x2=5", "--y1=-2.3", "--y2=2.3"};
    const std::vector<std::string> cases[] = {
        With({"--axes"}, defaultScale),
        With({"--axes", "--hidden-lines=remove", "--formula=(x^2-y^2)/5", "--colour-map=cool-warm"}, defaultScale),
        {"--axes", "--formula=sin(x)*cos(y)", "--x1=-1.5", "--x2=1.5", "--y1=-1.2", "--y2=1.2"},
    };
    const bool barShown[] = {true, true, false};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const std::vector<std::string>& options = cases[k];
        SCOPED_TRACE(testing::PrintToString(options));
        std::vector<std::string> red;
        for (const std::string& option : options) {
            if (option.rfind("--colour", 0) != 0) red.push_back(option);
        }
        ASSERT_EQ(Render("red.png", red).Run.ExitCode, 0);
        const std::vector<std::string> coloured = With(options, {"--colour=height"});
        const TRenderedFile png = Render("coloured.png", coloured);
        ASSERT_EQ(png.Run.ExitCode, 0) << png.Run.Error;
        const QImage redImage = Image("red.png"), image = Image("coloured.png");
        int added = 0, covered = 0;
        for (int r = 0; r < image.height(); ++r) {
            for (int c = 0; c < image.width(); ++c) {
                const bool redInk = !IsWhite(redImage.pixel(c, r)), ink = !IsWhite(image.pixel(c, r));
                added += ink && !redInk;
                covered += redInk && !ink;
            }
        }
        if (barShown[k]) EXPECT_GT(added, 500);  // the bar and its labels
        else EXPECT_EQ(added, 0);
        EXPECT_EQ(png.Run.Error, barShown[k] ? "" : "colour bar left out: no free place (--fit makes room)\n");
        EXPECT_EQ(covered, 0);
        EXPECT_EQ(LinesApart(image, redImage), added);
        // Cool-warm's pale middle is too light for the line check's ink threshold.
        if (std::find(options.begin(), options.end(), "--colour-map=cool-warm") != options.end()) continue;
        // pdftoppm leaves out a pixel or two at the ends of the grey ticks: only the SVG's lines are
        // compared with the raster pixel for pixel here.
        ASSERT_EQ(Render("coloured.svg", coloured).Run.ExitCode, 0);
        ExpectSameLines(PathOf("coloured.svg"), image);
    }
}

TEST_F(ColourRender, BadValuesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--colour=blue"},
        {"--colour="},
        {"--colour=Height"},
        {"--colour-map=viridis"},
        {"--colour=red", "--colour-map=cool-warm"},
        {"--colour=height", "--colour-map=jet"},
        {"--colour=height", "--colour-map="},
        {"--colour=height", "--colour=red"},
    };
    for (const std::vector<std::string>& options : rows) ExpectUnusableRender(SURFPLOT_BINARY, PathOf("bad.png"), options);
    const TProgramRun eval = RunProgram(SURFPLOT_BINARY, {"--eval=x", "--colour=height"});
    EXPECT_EQ(eval.ExitCode, 2);
    ExpectUsageError(eval.Error);
}

}  // namespace
