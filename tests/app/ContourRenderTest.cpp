// surfplot --render with level curves, run as a script runs it: SVG and PDF show the PNG's lines,
// and a bad value is a usage error that writes nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <sstream>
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
    // Each call resolves `name` inside this test's own temporary folder, so every file the tests
    // render lands in `folder_`.
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
    // `options` is taken by value, so putting `--render` and the path in front never changes the
    // caller's row; for example, {"--contours=10"} becomes {"--render", path, "--contours=10"}.
    TProgramRun Render(const std::string& path, std::vector<std::string> options) const
    {
        options.insert(options.begin(), {"--render", path});
        return RunProgram(SURFPLOT_BINARY, options);
    }

    // `ABadValueIsAUsageErrorAndWritesNothing` checks that this folder is still empty afterwards,
    // so any file left in it by a refused run fails that test.
    TTempFolder folder_{"surfplot-contour-render"};
};

// Black pixels: the level curves' own.
int BlackPixels(const QImage& image)
{
    int count = 0;
    for (int r = 0; r < image.height(); ++r) {
        // The mask `0xffffff` drops the alpha byte, so only RGB 0,0,0 counts: 0xff000000 counts,
        // while 0xff010000 does not.
        for (int c = 0; c < image.width(); ++c) count += (image.pixel(c, r) & 0xffffff) == 0;
    }
    return count;
}

// For each row, the PNG is rendered first, and its image is the reference that both vector files
// of the same options are compared with.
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
        // `ASSERT_EQ` returns from the whole test, so a failed PNG render also skips every later
        // row.
        ASSERT_EQ(raster.ExitCode, 0) << raster.Error;
        const QImage picture(QString::fromStdString(png));
        // Requiring more than 200 black pixels makes sure the PNG really shows curves, so the line
        // comparison below is not trivially met by an empty picture.
        EXPECT_GT(BlackPixels(picture), 200);
        for (const std::string extension : {".svg", ".pdf"}) {
            const std::string path = PathOf(std::string(row.Name) + extension);
            SCOPED_TRACE(path);
            const TProgramRun run = Render(path, row.Options);
            EXPECT_EQ(run.ExitCode, 0) << run.Error;
            // The PNG's size is the size each vector file must declare.
            ExpectWellFormedVectorFile(path, picture.size());
            ExpectSameLines(path, picture);
        }
    }
}

// The words pdftotext finds in a PDF.
std::vector<std::string> WordsOfPdf(const std::string& pdf)
{
    // The "-" argument sends pdftotext's text to standard output, which `run.Out` holds.
    const TProgramRun run = RunProgram("/usr/bin/pdftotext", {pdf, "-"});
    // This is `EXPECT` rather than `ASSERT` because the function returns a value; on a failed run,
    // the words come from whatever `Out` holds.
    EXPECT_EQ(run.ExitCode, 0) << run.Error;
    std::istringstream stream(run.Out);
    std::vector<std::string> words;
    // `>>` splits on any whitespace, so each label becomes one word.
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The key and the colour bar name each level by a text that reads back to it: nice levels on a
// step of 0.025 with three decimals, given levels as typed when that is their shortest text. The
// bar leaves out whole labels where they would crowd, never digits.
TEST_F(ContourRender, ThePdfNamesEachLevelByItsWholeText)
{
    struct TRow {
        const char* Name;
        std::vector<std::string> Options;
        std::vector<std::string> Found;
        std::vector<std::string> NotFound;  // the level texts cut short
    };
    // These surface options come first, and each row's own options are appended after them.
    const std::vector<std::string> surface{"--axes", "--formula=x*y*exp(-x^2-y^2)"};
    const TRow rows[] = {
        {"nice levels in a key",
         {"--contours=12"},
         {"0.175", "0.150", "0.125", "0.100", "0.075", "0.050", "0.025", "0.000", "-0.025", "-0.050", "-0.075",
          "-0.100", "-0.125", "-0.150", "-0.175"},
         {"0.17", "0.12", "0.07", "0.03", "0.00"}},
        {"nice levels on a bar, every other one labelled",
         {"--contours=12", "--colour=height"},
         {"0.175", "0.125", "0.075", "0.025", "-0.025", "-0.075", "-0.125", "-0.175"},
         {"0.17", "0.12", "0.07", "0.03", "-0.03"}},
        {"given levels in a key",
         {"--contour-levels=-0.1,0.0333,0.175,0.00001,0.1"},
         {"-0.1", "0.0333", "0.175", "1e-05", "0.1"},
         {"0.03", "0.17", "0.18"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> options = surface;
        options.insert(options.end(), row.Options.begin(), row.Options.end());
        // Every row writes the same path, so each render replaces the last row's PDF before it is
        // read.
        const std::string pdf = PathOf("levels.pdf");
        const TProgramRun run = Render(pdf, options);
        ASSERT_EQ(run.ExitCode, 0) << run.Error;
        const std::vector<std::string> words = WordsOfPdf(pdf);
        for (const std::string& text : row.Found) {
            // `std::find` compares whole words, so "0.17" does not match the word "0.175"; a label
            // cut short would show up as a word of its own, and that is what `NotFound` catches.
            EXPECT_NE(std::find(words.begin(), words.end(), text), words.end()) << text;
        }
        for (const std::string& text : row.NotFound) {
            EXPECT_EQ(std::find(words.begin(), words.end(), text), words.end()) << text;
        }
    }
}

TEST_F(ContourRender, ABadValueIsAUsageErrorAndWritesNothing)
{
    // The rows are: a zero count, an empty item in the level list, `--contours-base` without any
    // curves, and a count given together with explicit levels.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--contours=0"}, {"--contour-levels=1,,2"}, {"--contours-base"},
          {"--contours=3", "--contour-levels=1"}}) {
        SCOPED_TRACE(testing::PrintToString(options));
        const TProgramRun run = Render(PathOf("bad.png"), options);
        EXPECT_EQ(run.ExitCode, 2);
        ExpectUsageError(run.Error);
    }
    // This is checked once after all rows, and only passes if none of the refused runs left
    // `bad.png` or any other file.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
