// The kind of picture file a name asks for.
#include <gtest/gtest.h>

#include "files/PictureFormat.h"

using namespace surfplot;

namespace {

// Each row is checked with both functions, so IsVectorFileName must hold for exactly the Svg and
// Pdf rows. "a.svgz" and "a.pdf.txt" show that the whole last extension must match, and "svg" with
// no dot is None.
TEST(PictureFormatOf, TellsTheFormatsByExtensionInAnyCase)
{
    const struct {
        const char* Path;
        TPictureFormat Expected;
    } rows[] = {
        {"a.png", TPictureFormat::Png}, {"a.PPM", TPictureFormat::Ppm}, {"a.svg", TPictureFormat::Svg},
        {"a.SvG", TPictureFormat::Svg}, {"out/b.pdf", TPictureFormat::Pdf}, {"B.PDF", TPictureFormat::Pdf},
        {"a.svgz", TPictureFormat::None}, {"a.pdf.txt", TPictureFormat::None}, {"svg", TPictureFormat::None},
        {"a.eps", TPictureFormat::None}, {"", TPictureFormat::None},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PictureFormatOf(row.Path), row.Expected) << "'" << row.Path << "'";
        EXPECT_EQ(IsVectorFileName(row.Path), row.Expected == TPictureFormat::Svg || row.Expected == TPictureFormat::Pdf);
    }
}

// ".png" counts as an image name even with nothing before the dot. A trailing space or slash, or a
// near extension such as .pgm or .pn, is refused.
TEST(IsImageFileName, AcceptsPngAndPpmInAnyCase)
{
    const struct {
        const char* Path;
        bool Expected;
    } rows[] = {
        {"a.png", true},     {"a.PNG", true},     {"a.Ppm", true},  {"out/x.ppm", true}, {".png", true},
        {"a.jpg", false},    {"a.pn", false},     {"apng", false},  {"png", false},      {"", false},
        {"a.png.txt", false}, {"a.png/", false},  {"a.ppm ", false}, {"a.pgm", false},
    };
    // Each path is printed in quotes so that a failing empty name or a trailing space is visible.
    for (const auto& row : rows) EXPECT_EQ(IsImageFileName(row.Path), row.Expected) << "'" << row.Path << "'";
}

}  // namespace
