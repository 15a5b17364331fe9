// surfplot --render to SVG and PDF, run as a script runs it: the files read back by real readers
// and compared with the PNG picture of the same command line.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "VectorRasterCheck.h"

using namespace surfplot::testing_vector;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
namespace fs = std::filesystem;
using namespace surfplot::testing_files;

namespace {

class VectorRender : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    TTempFolder folder_{"surfplot-vector-render"};
};

// Pixels with more blue than red: the underside's colour, or a blend of it.
int BluishPixels(const QImage& image)
{
    int count = 0;
    for (int r = 0; r < image.height(); ++r) {
        for (int c = 0; c < image.width(); ++c) count += qBlue(image.pixel(c, r)) > qRed(image.pixel(c, r));
    }
    return count;
}

TProgramRun Render(const std::string& path, std::vector<std::string> options)
{
    options.insert(options.begin(), {"--render", path});
    return RunProgram(SURFPLOT_BINARY, options);
}

struct TRenderCase {
    const char* Name;
    std::vector<std::string> Options;
    int ExitCode;
};

// Each vector file ends as the PNG does, message and exit code included, and shows its lines on a
// frame of the PNG's size.
TEST_F(VectorRender, SvgAndPdfShowThePngPicturesLines)
{
    const TRenderCase rows[] = {
        {"default", {}, 0},
        {"saddle", {"--formula=(x^2-y^2)/5", "--x1=-6", "--x2=6", "--y1=-3.4", "--y2=3.4"}, 0},
        {"partial", {"--formula=1/x"}, 1},                // Dělení nulou at x = 0: half the picture
        {"pixel-fault", {"--formula=exp(30*x)"}, 1},      // a pixel beyond 32 bits ends the drawing
        {"tall", {"--size=100x700", "--fit"}, 0},          // the frame is the picture's size
        {"wide", {"--size=900x240", "--formula=sin(x)*cos(y)"}, 0},
    };
    for (const TRenderCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string png = PathOf(std::string(row.Name) + ".png");
        const TProgramRun raster = Render(png, row.Options);
        ASSERT_EQ(raster.ExitCode, row.ExitCode) << raster.Error;
        const QImage picture(QString::fromStdString(png));
        for (const std::string extension : {".svg", ".PDF", ".SVG", ".pdf"}) {
            const std::string path = PathOf(std::string(row.Name) + extension);
            SCOPED_TRACE(path);
            const TProgramRun run = Render(path, row.Options);
            EXPECT_EQ(run.ExitCode, row.ExitCode);
            EXPECT_EQ(run.Error, raster.Error);
            EXPECT_EQ(run.Out, "");
            ExpectWellFormedVectorFile(path, picture.size());
            ExpectSameLines(path, picture);
        }
    }
}

// A grid with one value along x or y has no cell, so no side to show: removing hidden lines draws
// the plain picture, red only, in every format, complete or cut short by a message, seen from
// above or below.
TEST_F(VectorRender, GridsWithoutCellsDrawThePlainPictureInRed)
{
    const TRenderCase rows[] = {
        {"one-y", {"--formula=x", "--by1=1", "--by2=-1"}, 0},
        {"one-y-partial", {"--formula=1/(x-1)", "--by1=1", "--by2=-1"}, 1},
        {"one-x", {"--formula=y", "--bx1=1", "--bx2=-1"}, 0},
        {"one-x-partial", {"--formula=1/(y-1)", "--bx1=1", "--bx2=-1"}, 1},
        {"one-point", {"--formula=x", "--bx1=1", "--bx2=-1", "--by1=1", "--by2=-1"}, 0},
        {"one-point-partial", {"--formula=1/(x-1)", "--bx1=1", "--bx2=-1", "--by1=1", "--by2=-1"}, 1},
    };
    for (const TRenderCase& row : rows) {
        for (const std::string projection : {"--i2=-0.6", "--i2=0.6"}) {  // from above, from below
            SCOPED_TRACE(std::string(row.Name) + " " + projection);
            std::vector<std::string> options = row.Options;
            options.push_back(projection);
            const TProgramRun plain = Render(PathOf("plain.png"), options);
            ASSERT_EQ(plain.ExitCode, row.ExitCode) << plain.Error;
            const QImage plainImage(QString::fromStdString(PathOf("plain.png")));
            options.push_back("--hidden-lines=remove");
            for (const std::string name : {"removed.png", "removed.svg", "removed.pdf"}) {
                SCOPED_TRACE(name);
                const std::string path = PathOf(name);
                const TProgramRun run = Render(path, options);
                EXPECT_EQ(run.ExitCode, row.ExitCode);
                EXPECT_EQ(run.Error, plain.Error);
                const QImage image = name.ends_with(".png") ? QImage(QString::fromStdString(path))
                                                             : RasterisedVectorFile(path);
                if (name.ends_with(".png")) {
                    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB888) ==
                                plainImage.convertToFormat(QImage::Format_RGB888));
                } else {
                    ExpectSameLines(path, plainImage);
                }
                EXPECT_EQ(BluishPixels(image), 0);
            }
        }
    }
}

// What two runs write is the same, byte for byte, so the files can be compared and packaged.
TEST_F(VectorRender, TwoRunsWriteTheSameBytes)
{
    for (const std::string extension : {".svg", ".pdf"}) {
        ASSERT_EQ(Render(PathOf("one" + extension), {}).ExitCode, 0);
        ASSERT_EQ(Render(PathOf("two" + extension), {}).ExitCode, 0);
        EXPECT_TRUE(ReadBytes(PathOf("one" + extension)) == ReadBytes(PathOf("two" + extension))) << extension;
    }
}

TEST_F(VectorRender, AFieldRefusedBeforeDrawingLeavesTheFileAlone)
{
    for (const std::string name : {"existing.svg", "existing.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        WriteBytes(path, "earlier content");
        const TProgramRun run = Render(path, {"--bx1=2.5x"});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Error, "Surface Boundary, lower x: '2.5x' is not a number\n");
        EXPECT_EQ(ReadBytes(path), "earlier content");
    }
}

TEST_F(VectorRender, AFileThatCannotBeWrittenIsNamed)
{
    for (const std::string name : {"no-such-folder/out.svg", "no-such-folder/out.pdf"}) {
        const std::string path = PathOf(name);
        const TProgramRun run = Render(path, {});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Error, "Cannot write '" + path + "': No such file or directory\n");
    }
}

TEST_F(VectorRender, AnotherExtensionIsRefusedWithTheFourThatAreKnown)
{
    const TProgramRun run = Render(PathOf("out.eps"), {});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Error.rfind("surfplot: the picture file '" + PathOf("out.eps") +
                                  "' must end in .png, .ppm, .svg or .pdf\n",
                              0),
              0u)
        << run.Error;
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

// A program without its vector module beside it (or installed) still draws PNG pictures, and
// refuses a vector picture with a message naming the file, writing nothing.
TEST_F(VectorRender, WithoutTheVectorModuleAVectorPictureIsRefused)
{
    const std::string program = PathOf("surfplot");
    fs::copy_file(SURFPLOT_BINARY, program);
    const TProgramRun png = RunProgram(program, {"--render", PathOf("out.png")});
    EXPECT_EQ(png.ExitCode, 0) << png.Error;
    for (const std::string name : {"out.svg", "out.pdf"}) {
        const std::string path = PathOf(name);
        const TProgramRun run = RunProgram(program, {"--render", path});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Error.rfind("Cannot write '" + path + "': the module that draws vector pictures could not be loaded:\n  ", 0), 0u)
            << run.Error;
        EXPECT_NE(run.Error.find("surfplot-vector.so"), std::string::npos) << run.Error;
        EXPECT_FALSE(fs::exists(path));
    }
}

// The dynamic loader's own list of what it loads (LD_DEBUG=files): a PNG picture loads neither the
// vector module nor cairo nor FreeType; an SVG or a PDF picture loads all three.
TEST_F(VectorRender, OnlyAVectorPictureLoadsCairoAndTheFontLibrary)
{
    for (const std::string name : {"out.png", "out.svg", "out.pdf"}) {
        const bool vector = !name.ends_with(".png");
        const TProgramRun run = RunProgram(SURFPLOT_BINARY, {"--render", PathOf(name)}, {"LD_DEBUG=files"});
        EXPECT_EQ(run.ExitCode, 0) << run.Error;
        for (const char* library : {"surfplot-vector.so", "libcairo.so", "libfreetype.so"}) {
            EXPECT_EQ(run.Error.find(library) != std::string::npos, vector) << name << ", " << library;
        }
    }
}

}  // namespace
