#pragma once
// Checks of SVG and PDF pictures with real readers: xmllint and poppler's pdfinfo for the file,
// rsvg-convert and pdftoppm for its pixels, and a comparison of those pixels with the raster
// picture's lines that allows for anti-aliasing and for the raster's rounding.

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "view/Raster.h"

namespace surfplot::testing_vector {

namespace fs = std::filesystem;
using testing_process::RunProgram;
using testing_process::TProgramRun;

inline bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

inline bool IsSvgName(const std::string& path)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return EndsWith(lower, ".svg");
}

// The file read as the format its name says: an SVG that xmllint parses, with width W, height H
// and the viewBox "0 0 W H" in user units; or a PDF of one page of W x H points that pdfinfo
// opens; W x H is `size`. Failures are reported to the test.
inline void ExpectWellFormedVectorFile(const std::string& path, QSize size = {600, 500})
{
    const std::string width = std::to_string(size.width()), height = std::to_string(size.height());
    if (IsSvgName(path)) {
        const TProgramRun parse = RunProgram("/usr/bin/xmllint", {"--noout", path});
        EXPECT_EQ(parse.ExitCode, 0) << path << ": " << parse.Error;
        const TProgramRun root = RunProgram("/usr/bin/xmllint", {"--xpath",
            "concat(/*[local-name()='svg']/@width, ' ', /*[local-name()='svg']/@height, ' ', "
            "/*[local-name()='svg']/@viewBox)", path});
        EXPECT_EQ(root.Out, width + " " + height + " 0 0 " + width + " " + height + "\n") << path << ": " << root.Error;
        return;
    }
    const TProgramRun info = RunProgram("/usr/bin/pdfinfo", {path});
    EXPECT_EQ(info.ExitCode, 0) << path << ": " << info.Error;
    EXPECT_TRUE(std::regex_search(info.Out, std::regex("\nPages: +1\n"))) << info.Out;
    EXPECT_TRUE(std::regex_search(info.Out, std::regex("\nPage size: +" + width + " x " + height + " pts\n")))
        << info.Out;
}

// The file's picture as a reader draws it at one pixel per unit, `size` pixels. A null image when
// the reader fails, with its message reported to the test.
inline QImage RasterisedVectorFile(const std::string& path, QSize size = {600, 500})
{
    const fs::path image = fs::path(path).replace_extension(".rasterised.png");
    TProgramRun run;
    if (IsSvgName(path)) {
        run = RunProgram("/usr/bin/rsvg-convert", {"--width=" + std::to_string(size.width()), "--height=" + std::to_string(size.height()),
                                                     "--output", image.string(), path});
    } else {
        const fs::path stem = fs::path(image).replace_extension();  // pdftoppm adds .png
        run = RunProgram("/usr/bin/pdftoppm", {"-r", "72", "-png", "-singlefile", path, stem.string()});
    }
    EXPECT_EQ(run.ExitCode, 0) << path << ": " << run.Error;
    QImage pixels(QString::fromStdString(image.string()));
    fs::remove(image);
    return pixels;
}

inline QImage ImageOfRaster(const TRaster& raster)
{
    return QImage(raster.Row(0), raster.Width(), raster.Height(), raster.BytesPerRow(), QImage::Format_BGR888).copy();
}

// How far a pixel is from white, 0 to 255: the darkest of its channels. A red line's anti-aliased
// edge at a quarter of the pixel has about 64.
inline int InkOf(QRgb pixel) { return 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}); }

// Whether the pixel (c, r) or one of its eight neighbours has at least `ink`.
inline bool InkNear(const QImage& image, int c, int r, int ink)
{
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int cc = c + dc, rr = r + dr;
            if (cc >= 0 && rr >= 0 && cc < image.width() && rr < image.height() && InkOf(image.pixel(cc, rr)) >= ink) {
                return true;
            }
        }
    }
    return false;
}

// Lines of the two pictures that are more than a pixel apart: pixels of clear ink in one with no
// ink in the other within a pixel. Anti-aliasing spreads the drawn lines' ink, so a pixel counts
// as drawn from a quarter of full ink on, and the raster's line pixels are matched by any
// rasterised pixel of at least a tenth, which every pixel that a 1-unit line crosses has.
struct TLineMismatch {
    int OnlyInRasterised = 0;  // clear ink, no raster line within a pixel
    int OnlyInRaster = 0;      // a raster line pixel, no rasterised ink within a pixel
    int RasterLinePixels = 0;
    int RasterisedInkPixels = 0;
    std::string Examples;
};

inline TLineMismatch CompareLines(const QImage& rasterised, const QImage& raster)
{
    constexpr int ClearInk = 64;
    constexpr int AnyInk = 26;
    TLineMismatch mismatch;
    std::ostringstream examples;
    const auto note = [&examples](const char* what, int c, int r, int count) {
        if (count <= 5) examples << ' ' << what << " (" << c << ", " << r << ")";
    };
    for (int r = 0; r < raster.height(); ++r) {
        for (int c = 0; c < raster.width(); ++c) {
            if (InkOf(rasterised.pixel(c, r)) >= ClearInk) {
                ++mismatch.RasterisedInkPixels;
                if (!InkNear(raster, c, r, 1)) note("rasterised only", c, r, ++mismatch.OnlyInRasterised);
            }
            if (InkOf(raster.pixel(c, r)) > 0) {
                ++mismatch.RasterLinePixels;
                if (!InkNear(rasterised, c, r, AnyInk)) note("raster only", c, r, ++mismatch.OnlyInRaster);
            }
        }
    }
    mismatch.Examples = examples.str();
    return mismatch;
}

// The vector file, read back by its reader at the raster's size, shows the raster's lines within a
// pixel both ways.
inline void ExpectSameLines(const std::string& vectorPath, const QImage& raster)
{
    const QImage rasterised = RasterisedVectorFile(vectorPath, raster.size());
    ASSERT_EQ(raster.size(), rasterised.size()) << vectorPath;
    const TLineMismatch mismatch = CompareLines(rasterised, raster);
    EXPECT_EQ(mismatch.OnlyInRasterised, 0) << vectorPath << mismatch.Examples;
    EXPECT_EQ(mismatch.OnlyInRaster, 0) << vectorPath << mismatch.Examples;
    // Both pictures hold lines of the same extent, not a blank and a blank.
    EXPECT_GE(mismatch.RasterisedInkPixels, mismatch.RasterLinePixels / 2) << vectorPath;
}

}  // namespace surfplot::testing_vector
