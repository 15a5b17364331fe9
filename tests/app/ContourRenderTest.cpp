// surfplot --render with level curves, run as a script runs it: SVG and PDF show the PNG's lines,
// and a bad value is a usage error that writes nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "UsageError.h"
#include "VectorRasterCheck.h"

using namespace surfplot::testing_vector;
using surfplot::testing_process::ExpectUsageError;
using surfplot::testing_process::RunProgram;
using surfplot::testing_process::TProgramRun;
using namespace surfplot::testing_files;

namespace {

class ContourRender : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
    TProgramRun Render(const std::string& path, std::vector<std::string> options) const
    {
        options.insert(options.begin(), {"--render", path});
        return RunProgram(SURFPLOT_BINARY, options);
    }

    TTempFolder folder_{"surfplot-contour-render"};
};

// Black pixels: the level curves' own.
int BlackPixels(const QImage& image)
{
    int count = 0;
    for (int r = 0; r < image.height(); ++r) {
        for (int c = 0; c < image.width(); ++c) count += (image.pixel(c, r) & 0xffffff) == 0;
    }
    return count;
}

TEST_F(ContourRender, SvgAndPdfShowThePngPicturesLines)
{
    struct TRow {
        const char* Name;
        std::vector<std::string> Options;
    };
    const TRow rows[] = {
        {"plain", {"--contours=10"}},
        {"hidden-with-base", {"--contours=10", "--contours-base", "--hidden-lines=remove"}},
        {"saddle-levels", {"--formula=(x^2-y^2)/5", "--contour-levels=-1,-0.5,0,0.5,1", "--hidden-lines=remove"}},
        {"holes", {"--formula=1/x", "--undefined=skip", "--contours=8", "--hidden-lines=remove", "--contours-base"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string png = PathOf(std::string(row.Name) + ".png");
        const TProgramRun raster = Render(png, row.Options);
        ASSERT_EQ(raster.ExitCode, 0) << raster.Error;
        const QImage picture(QString::fromStdString(png));
        EXPECT_GT(BlackPixels(picture), 200);
        for (const std::string extension : {".svg", ".pdf"}) {
            const std::string path = PathOf(std::string(row.Name) + extension);
            SCOPED_TRACE(path);
            const TProgramRun run = Render(path, row.Options);
            EXPECT_EQ(run.ExitCode, 0) << run.Error;
            ExpectWellFormedVectorFile(path, picture.size());
            ExpectSameLines(path, picture);
        }
    }
}

TEST_F(ContourRender, ABadValueIsAUsageErrorAndWritesNothing)
{
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--contours=0"}, {"--contour-levels=1,,2"}, {"--contours-base"},
          {"--contours=3", "--contour-levels=1"}}) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TProgramRun run = Render(PathOf("bad.png"), options);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
