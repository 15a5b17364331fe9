// --surface=filled as a script runs it: the raster, and the SVG and PDF files as back-to-front
// polygons that a renderer filling pixel centres paints as the raster does, within 1 MB at the
// default grid; bad values are usage errors.
#include <gtest/gtest.h>

#include <optional>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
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

namespace fs = std::filesystem;

class FilledRender : public testing::Test {
protected:
    TRenderedFile Render(const std::string& name, const std::vector<std::string>& options)
    {
        return RenderFile(SURFPLOT_BINARY, folder_.PathOf(name), options);
    }
    QImage Image(const std::string& name) const { return QImage(QString::fromStdString(folder_.PathOf(name))); }
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    // The PDF's pixels as poppler paints them through cairo without anti-aliasing: a pixel is
    // painted when its centre lies inside a polygon, as the raster's front buffer covers it.
    // (pdftoppm's own painter paints every pixel that a polygon touches at all.)
    QImage AliasedPixelsOfPdf(const std::string& name, QSize size)
    {
        const fs::path stem = fs::path(PathOf(name)).replace_extension(".aliased");
        const TProgramRun run = RunProgram(
            "/usr/bin/pdftocairo", {"-png", "-singlefile", "-antialias", "none", "-scale-to-x", std::to_string(size.width()),
                                    "-scale-to-y", std::to_string(size.height()), PathOf(name), stem.string()});
        EXPECT_EQ(run.ExitCode, 0) << run.Error;
        return QImage(QString::fromStdString(stem.string() + ".png"));
    }

    // The SVG as librsvg reads it, written again as PDF and painted as above.
    QImage AliasedPixelsOfSvg(const std::string& name, QSize size)
    {
        const TProgramRun run =
            RunProgram("/usr/bin/rsvg-convert", {"--format=pdf", "--output=" + PathOf("from-svg.pdf"), PathOf(name)});
        EXPECT_EQ(run.ExitCode, 0) << run.Error;
        return AliasedPixelsOfPdf("from-svg.pdf", size);
    }

    TTempFolder folder_{"surfplot-filled-render"};
};

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

bool IsWhite(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

// The pixels of the surface (not white in the raster), and how many of those, and of the white
// ones, the painted vector picture shows in another colour (by more than rounding).
struct TShare {
    int Surface = 0;
    int Differing = 0;

    double Fraction() const { return Surface == 0 ? 0.0 : static_cast<double>(Differing) / Surface; }
};

TShare DifferingShare(const QImage& raster, const QImage& painted)
{
    TShare share;
    for (int r = 0; r < raster.height(); ++r) {
        for (int c = 0; c < raster.width(); ++c) {
            const QRgb a = raster.pixel(c, r);
            const QRgb b = painted.pixel(c, r);
            share.Surface += !IsWhite(a);
            const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            share.Differing += apart > 2;
        }
    }
    return share;
}

struct TCase {
    const char* Name;
    std::vector<std::string> Options;
};

// Folds seen from below and the side, a fine ripple, holes, a cut and a chosen view.
const TCase Cases[] = {
    {"default", {}},
    {"saddle from below", {"--formula=(x^2-y^2)/5", "--i2=0.6"}},
    {"ripple", {"--formula=sin(3*x)*cos(3*y)"}},
    {"folded sheet, grazing", {"--formula=2*sin(3*x+y)", "--i2=-0.15"}},
    {"hemisphere with holes", {"--formula=sqrt(4-x^2-y^2)", "--undefined=skip"}},
    {"twin peaks cut", {"--formula=exp(-(x-1)^2-y^2)+exp(-(x+1)^2-y^2)", "--z-range=0.2:0.9"}},
    {"view chosen", {"--formula=sin(x)*cos(y)", "--view=30,20", "--fit", "--z-scale=auto"}},
};

// The measured share of differing pixels over the table is printed for docs/filled.md.
TEST_F(FilledRender, VectorFilesPaintWhatTheRasterShows)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> options = With(c.Options, {"--surface=filled", "--mesh=none"});
        const TRenderedFile png = Render("filled.png", options);
        ASSERT_EQ(png.Run.ExitCode, 0) << png.Run.Error;
        const QImage raster = Image("filled.png");
        for (const std::string name : {"filled.pdf", "filled.svg"}) {
            const TRenderedFile vector = Render(name, options);
            ASSERT_EQ(vector.Run.ExitCode, 0) << vector.Run.Error;
            EXPECT_EQ(vector.Run.Error, png.Run.Error);
            ExpectWellFormedVectorFile(PathOf(name), raster.size());
            EXPECT_LE(vector.Bytes.size(), 1000000u) << name;
            const QImage painted = name == "filled.pdf" ? AliasedPixelsOfPdf(name, raster.size())
                                                        : AliasedPixelsOfSvg(name, raster.size());
            ASSERT_EQ(painted.size(), raster.size());
            const TShare share = DifferingShare(raster, painted);
            std::cout << c.Name << ", " << name << ": " << share.Differing << " of " << share.Surface
                      << " surface pixels differ (" << 100.0 * share.Fraction() << " %), " << vector.Bytes.size()
                      << " bytes\n";
            EXPECT_GT(share.Surface, 10000);
            EXPECT_LT(share.Fraction(), 0.005) << name;
        }
    }
}

// With the mesh, the files stay within 1 MB and hold the raster's mesh lines.
TEST_F(FilledRender, MeshOverTheFillInEveryFormat)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> options = With(c.Options, {"--surface=filled"});
        const TRenderedFile png = Render("meshed.png", options);
        ASSERT_EQ(png.Run.ExitCode, 0) << png.Run.Error;
        // The mesh is drawn in dark grey over the fill.
        const QImage raster = Image("meshed.png");
        int grey = 0;
        for (int r = 0; r < raster.height(); ++r) {
            for (int c2 = 0; c2 < raster.width(); ++c2) grey += raster.pixel(c2, r) == qRgb(48, 48, 48);
        }
        EXPECT_GT(grey, 1000);
        for (const std::string name : {"meshed.pdf", "meshed.svg"}) {
            const TRenderedFile vector = Render(name, options);
            ASSERT_EQ(vector.Run.ExitCode, 0) << vector.Run.Error;
            EXPECT_LE(vector.Bytes.size(), 1000000u) << name;
            ExpectWellFormedVectorFile(PathOf(name), raster.size());
        }
    }
}

// Level curves over a filled surface, with and without its mesh, and on the base plane under it:
// every format draws them, hidden
// where the surface hides them, and the painted vector files hold about the raster's black pixels
// (a line's pixels differ between the two painters, but curves the surface hides would add many).
TEST_F(FilledRender, LevelCurvesOverTheFillInEveryFormat)
{
    const std::vector<std::string> base = {"--formula=cos(3*sqrt(x^2+y^2))*exp(-(x^2+y^2)/4)", "--i2=0.3",
                                           "--surface=filled", "--contours=8"};
    for (const std::vector<std::string>& options :
         {base, With(base, {"--mesh=none"}), With(base, {"--mesh=none", "--contours-base"})}) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TRenderedFile png = Render("curves.png", options);
        ASSERT_EQ(png.Run.ExitCode, 0) << png.Run.Error;
        const QImage raster = Image("curves.png");
        const auto blackPixels = [](const QImage& image) {
            int count = 0;
            for (int r = 0; r < image.height(); ++r) {
                for (int c = 0; c < image.width(); ++c) count += image.pixel(c, r) == qRgb(0, 0, 0);
            }
            return count;
        };
        const int black = blackPixels(raster);
        EXPECT_GT(black, 500);
        for (const std::string name : {"curves.pdf", "curves.svg"}) {
            const TRenderedFile vector = Render(name, options);
            ASSERT_EQ(vector.Run.ExitCode, 0) << vector.Run.Error;
            ExpectWellFormedVectorFile(PathOf(name), raster.size());
            const QImage painted = name == "curves.pdf" ? AliasedPixelsOfPdf(name, raster.size())
                                                         : AliasedPixelsOfSvg(name, raster.size());
            const int paintedBlack = blackPixels(painted);
            EXPECT_GT(paintedBlack, black / 2) << name;
            EXPECT_LT(paintedBlack, black * 3 / 2) << name;
        }
    }
}

// --surface=wire is the picture as ever; the hidden-line mode changes nothing of a filled picture,
// which hides what lies behind the surface either way.
TEST_F(FilledRender, WireIsThePictureAsEverAndFilledHidesAlways)
{
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--formula=1/x"}, {"--hidden-lines=remove"}}) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TRenderedFile plain = Render("plain.png", options);
        const TRenderedFile wire = Render("wire.png", With(options, {"--surface=wire"}));
        EXPECT_EQ(wire.Run.ExitCode, plain.Run.ExitCode);
        EXPECT_EQ(wire.Run.Error, plain.Run.Error);
        EXPECT_TRUE(wire.Bytes == plain.Bytes);
    }
    const TRenderedFile shown = Render("shown.png", {"--surface=filled", "--formula=(x^2-y^2)/5", "--i2=0.6"});
    const TRenderedFile removed =
        Render("removed.png", {"--surface=filled", "--formula=(x^2-y^2)/5", "--i2=0.6", "--hidden-lines=remove"});
    ASSERT_EQ(shown.Run.ExitCode, 0) << shown.Run.Error;
    EXPECT_TRUE(shown.Bytes == removed.Bytes);
}

// --lighting=none paints each triangle in the map's own colour: a level plane in one colour
// throughout, where the light keeps a share of it; --lighting=shoulder is the default.
TEST_F(FilledRender, LightingNonePaintsTheMapUnlit)
{
    const std::vector<std::string> plane = {"--formula=0.5", "--surface=filled", "--mesh=none", "--view=30,30", "--fit"};
    ASSERT_EQ(Render("lit.png", plane).Run.ExitCode, 0);
    ASSERT_EQ(Render("unlit.png", With(plane, {"--lighting=none"})).Run.ExitCode, 0);
    ASSERT_EQ(Render("shoulder.png", With(plane, {"--lighting=shoulder"})).Run.ExitCode, 0);
    const QImage lit = Image("lit.png");
    const QImage unlit = Image("unlit.png");
    EXPECT_TRUE(Image("shoulder.png") == lit);
    // A level plane is one colour of the map, every triangle of it the same unlit.
    int surface = 0;
    std::optional<QRgb> mapColour;
    for (int r = 0; r < unlit.height(); ++r) {
        for (int c = 0; c < unlit.width(); ++c) {
            if (IsWhite(unlit.pixel(c, r))) continue;
            ++surface;
            if (!mapColour) mapColour = unlit.pixel(c, r);
            ASSERT_EQ(unlit.pixel(c, r), *mapColour) << c << "," << r;
            ASSERT_NE(lit.pixel(c, r), unlit.pixel(c, r)) << c << "," << r;
        }
    }
    EXPECT_GT(surface, 10000);
}

TEST_F(FilledRender, BadValuesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {"--surface=solid"},
        {"--surface="},
        {"--surface=Filled"},
        {"--mesh=none"},
        {"--surface=wire", "--mesh=grey"},
        {"--surface=filled", "--mesh=black"},
        {"--surface=filled", "--mesh="},
        {"--surface=wire", "--colour-map=viridis"},
        {"--surface=filled", "--surface=wire"},
        {"--lighting=none"},
        {"--surface=filled", "--lighting=off"},
        {"--surface=filled", "--lighting="},
    };
    for (const std::vector<std::string>& options : rows) ExpectUnusableRender(SURFPLOT_BINARY, PathOf("bad.png"), options);
    const TProgramRun eval = RunProgram(SURFPLOT_BINARY, {"--eval=x", "--surface=filled"});
    EXPECT_EQ(eval.ExitCode, 2);
    ExpectUsageError(eval.Error);
}

}  // namespace
