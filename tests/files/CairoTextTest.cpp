// Labels measured and drawn by the cairo text engine: the measures the layout relies on, the
// ink on the raster, the same boxes in SVG and PDF files read back by real readers, and an SVG's
// labels as text that a viewer reads back.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "VectorRasterCheck.h"
#include "files/CairoText.h"
#include "files/SvgText.h"
#include "files/VectorFile.h"
#include "view/Raster.h"
#include "view/TextLabels.h"
#include "view/VectorPicture.h"

using namespace surfplot;
using namespace surfplot::testing_vector;
using namespace surfplot::testing_files;

namespace {

// The minus sign and an accented letter, as number labels and Czech words need.
const std::string MinusTwoAndAHalf = "\u2212" "2.5";

const TTextEngine& Engine()
{
    static const std::unique_ptr<TTextEngine> engine = MakeCairoTextEngine();
    return *engine;
}

TEST(CairoText, LongerTextIsWiderByItsLettersAdvances)
{
    const double one = Engine().Measure("x", 11).Width;
    EXPECT_GT(one, 0.0);
    EXPECT_NEAR(Engine().Measure("xxx", 11).Width, 3 * one, 1e-9);
    EXPECT_EQ(Engine().Measure("", 11).Width, 0.0);
    EXPECT_GT(Engine().Measure("W", 11).Width, Engine().Measure("i", 11).Width);
    EXPECT_GT(Engine().Measure(MinusTwoAndAHalf, 11).Width, Engine().Measure("2.5", 11).Width);
}

// A text that is not UTF-8 is refused, and leaves the engine as it was for the labels after it.
TEST(CairoText, TextThatIsNotUtf8IsRefusedAndTheEngineGoesOn)
{
    const double before = Engine().Measure("x", 11).Width;
    TRaster raster;
    raster.Resize(20, 20);
    for (const std::string text : {"\xff", "x\xc3", "\xed\xa0\x80"}) {  // a stray byte, a cut letter, a surrogate
        EXPECT_THROW(Engine().Measure(text, 11), std::runtime_error);
        EXPECT_THROW(Engine().DrawOnRaster(raster, {text, 11, {2, 15}, Black}), std::runtime_error);
    }
    EXPECT_EQ(Engine().Measure("x", 11).Width, before);
    EXPECT_EQ(raster, [] { TRaster blank; blank.Resize(20, 20); return blank; }());
}

// Every box has the font's ascent and descent, whatever its text; all measures scale linearly.
TEST(CairoText, BoxesAreTheFontsHeightAndScaleWithTheSize)
{
    const TFontMetrics unit = Engine().Metrics(1);
    EXPECT_GT(unit.Ascent, 0.5);
    EXPECT_GT(unit.Descent, 0.1);
    EXPECT_LT(unit.Ascent + unit.Descent, 1.5);
    for (const std::string text : {"x", "Wg", "-0.25", "Příliš", MinusTwoAndAHalf.c_str()}) {
        const double unitWidth = Engine().Measure(text, 1).Width;
        for (const double size : {8.0, 11.0, 13.75, 40.0}) {
            const TLabelBox box = Engine().Measure(text, size);
            const TFontMetrics metrics = Engine().Metrics(size);
            EXPECT_EQ(box.Ascent, metrics.Ascent) << text << " at " << size;
            EXPECT_EQ(box.Descent, metrics.Descent) << text << " at " << size;
            EXPECT_DOUBLE_EQ(box.Height(), metrics.Ascent + metrics.Descent);
            EXPECT_NEAR(metrics.Ascent, size * unit.Ascent, 1e-9 * size) << size;
            EXPECT_NEAR(metrics.Descent, size * unit.Descent, 1e-9 * size) << size;
            EXPECT_NEAR(box.Width, size * unitWidth, 1e-9 * size) << text << " at " << size;
        }
    }
}

// Whether pixel (c, r), the square [c, c + 1] x [r, r + 1], reaches within a pixel of the box
// of the label.
bool NearBox(const TPlacedLabel& label, const TLabelBox& box, int c, int r)
{
    return c + 1 > label.Origin.X - 1 && c < label.Origin.X + box.Width + 1 &&
           r + 1 > label.Origin.Y - box.Ascent - 1 && r < label.Origin.Y + box.Descent + 1;
}

struct TInk {
    int Dark = 0;     // pixels at least half of the way to the label's colour
    int Partial = 0;  // pixels less far: the anti-aliased edges
    int OutsideBox = 0;
    std::string Examples;
};

// The ink of a label drawn onto a raster of one colour, by how far each pixel went from it.
TInk InkOf(const TRaster& raster, std::uint8_t background, const TPlacedLabel& label)
{
    const TLabelBox box = Engine().Measure(label.Text, label.Size);
    TInk ink;
    for (int r = 0; r < raster.Height(); ++r) {
        for (int c = 0; c < raster.Width(); ++c) {
            const std::uint8_t* pixel = raster.Row(r) + 3 * c;
            const int change = std::max({std::abs(pixel[0] - background), std::abs(pixel[1] - background),
                                         std::abs(pixel[2] - background)});
            if (change == 0) continue;
            (change >= 128 ? ink.Dark : ink.Partial) += 1;
            if (!NearBox(label, box, c, r)) {
                if (++ink.OutsideBox <= 5) ink.Examples += " (" + std::to_string(c) + ", " + std::to_string(r) + ")";
            }
        }
    }
    return ink;
}

TRaster RasterOf(int width, int height, std::uint8_t byte)
{
    TRaster raster;
    raster.Resize(width, height);
    for (int r = 0; r < height; ++r) std::fill(raster.Row(r), raster.Row(r) + 3 * width, byte);
    return raster;
}

// Labels inside the raster, across its edges and beyond it, in the colours the pictures use.
TEST(CairoText, LabelsOnTheRasterAreAntiAliasedInkWithinTheirBoxes)
{
    struct TRow {
        TPlacedLabel Label;
        bool Visible;
    };
    const TRow rows[] = {
        {{"Wxg", 20, {10.3, 28.0}, Black}, true},
        {{MinusTwoAndAHalf, 11, {40.0, 20.5}, Black}, true},
        {{"Příliš", 8, {3.7, 12.25}, Black}, true},
        {{"left", 14, {-15.5, 20}, Black}, true},     // across the left edge
        {{"corner", 14, {80, 45}, Black}, true},      // across the right and bottom edges
        {{"top", 14, {50, 3}, Black}, true},          // across the top edge
        {{"gone", 14, {-60, 20}, Black}, false},      // wholly left of the raster
        {{"gone", 14, {20, 70}, Black}, false},       // wholly below it
        {{"far", 14, {-1e300, 1e300}, Black}, false}, // beyond any pixel
    };
    for (const TRow& row : rows) {
        TRaster raster = RasterOf(100, 40, 255);
        Engine().DrawOnRaster(raster, row.Label);
        const TInk ink = InkOf(raster, 255, row.Label);
        EXPECT_EQ(ink.OutsideBox, 0) << row.Label.Text << ink.Examples;
        EXPECT_EQ(ink.Dark > 0, row.Visible) << row.Label.Text;
        EXPECT_EQ(ink.Partial > 0, row.Visible) << row.Label.Text;
    }
}

// The label's colour goes to the raster's channels in their order, blue, green, red, laid over
// what was there: on black, a white label's ink is white.
TEST(CairoText, TheColourLandsInTheRastersChannelsOverWhatIsThere)
{
    struct TRow {
        TColor Colour;
        std::uint8_t Background;
    };
    const TRow rows[] = {{Black, 255}, {{255, 0, 0}, 255}, {{0, 0, 255}, 255}, {White, 0}, {{0, 255, 0}, 0}};
    for (const TRow& row : rows) {
        const TPlacedLabel label{"H", 30, {5, 35}, row.Colour};
        TRaster raster = RasterOf(40, 45, row.Background);
        Engine().DrawOnRaster(raster, label);
        // The middle of the H's crossbar is fully inked.
        int darkest = 0;
        std::uint8_t bytes[3] = {};
        for (int r = 0; r < raster.Height(); ++r) {
            for (int c = 0; c < raster.Width(); ++c) {
                const std::uint8_t* pixel = raster.Row(r) + 3 * c;
                const int change = std::abs(pixel[0] - row.Background) + std::abs(pixel[1] - row.Background) +
                                   std::abs(pixel[2] - row.Background);
                if (change > darkest) {
                    darkest = change;
                    std::copy(pixel, pixel + 3, bytes);
                }
            }
        }
        EXPECT_EQ(bytes[0], row.Colour.Blue);
        EXPECT_EQ(bytes[1], row.Colour.Green);
        EXPECT_EQ(bytes[2], row.Colour.Red);
    }
}

// The labels that the file tests place: sizes from the smallest label up, texts with a minus
// sign and accents, anywhere on the frame.
const std::vector<TPlacedLabel> FileLabels = {
    {"Label42", 11, {123.4, 200.0}, Black},
    {MinusTwoAndAHalf, 8, {40.0, 420.6}, Black},
    {"Příliš", 16.5, {300.25, 90.0}, Black},
    {"z", 11, {560.0, 480.0}, Black},
};

TVectorPicture PictureOfLabels()
{
    TVectorPicture picture;
    picture.Labels = FileLabels;
    return picture;
}

struct TWordBox {
    std::string Word;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// The words that pdftotext finds in the PDF, each with the box it reports.
std::vector<TWordBox> WordsOf(const std::string& pdf)
{
    const std::string html = pdf + ".html";
    const testing_process::TProgramRun run = RunProgram("/usr/bin/pdftotext", {"-bbox", pdf, html});
    EXPECT_EQ(run.ExitCode, 0) << run.Error;
    const std::string text = ReadBytes(html);
    const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<TWordBox> words;
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// A PDF holds each label as text a reader finds, at the box that the engine measured.
TEST(CairoText, APdfHoldsTheLabelsAsTextInTheirMeasuredBoxes)
{
    const TTempFolder folder("surfplot-pdf-labels");
    const std::string path = folder.PathOf("labels.pdf");
    WriteBytes(path, PdfBytes(PictureOfLabels()));
    const std::vector<TWordBox> words = WordsOf(path);
    ASSERT_EQ(words.size(), FileLabels.size());
    for (const TPlacedLabel& label : FileLabels) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const TWordBox& w) { return w.Word == label.Text; });
        ASSERT_NE(found, words.end()) << label.Text;
        const TLabelBox box = Engine().Measure(label.Text, label.Size);
        EXPECT_NEAR(found->XMin, label.Origin.X, 1.0) << label.Text;
        EXPECT_NEAR(found->XMax, label.Origin.X + box.Width, 1.0) << label.Text;
        EXPECT_NEAR(found->YMin, label.Origin.Y - box.Ascent, 1.0) << label.Text;
        EXPECT_NEAR(found->YMax, label.Origin.Y + box.Descent, 1.0) << label.Text;
    }
}

// Both files, as their readers draw them, show each label's ink in its box and nothing else.
TEST(CairoText, SvgAndPdfShowTheLabelsInkInTheirBoxes)
{
    const TTempFolder folder("surfplot-vector-labels");
    const TVectorPicture picture = PictureOfLabels();
    for (const std::string name : {"labels.svg", "labels.pdf"}) {
        const std::string path = folder.PathOf(name);
        WriteBytes(path, name.ends_with(".svg") ? SvgBytes(picture) : PdfBytes(picture));
        ExpectWellFormedVectorFile(path);
        const QImage image = RasterisedVectorFile(path);
        ASSERT_EQ(image.size(), QSize(PictureWidth, PictureHeight)) << name;
        std::vector<int> inkPerLabel(FileLabels.size(), 0);
        int outside = 0;
        for (int r = 0; r < image.height(); ++r) {
            for (int c = 0; c < image.width(); ++c) {
                if (testing_vector::InkOf(image.pixel(c, r)) < 64) continue;
                bool inBox = false;
                for (std::size_t k = 0; k < FileLabels.size(); ++k) {
                    if (NearBox(FileLabels[k], Engine().Measure(FileLabels[k].Text, FileLabels[k].Size), c, r)) {
                        ++inkPerLabel[k];
                        inBox = true;
                    }
                }
                outside += !inBox;
            }
        }
        EXPECT_EQ(outside, 0) << name;
        for (std::size_t k = 0; k < FileLabels.size(); ++k) EXPECT_GT(inkPerLabel[k], 3) << name << ": " << FileLabels[k].Text;
    }
}

// Labels whose text a viewer must read back as it is: XML's own characters and quotes, letters
// beyond ASCII, pairs that a viewer's shaper would kern, a run of spaces; in black and in red.
const std::vector<TPlacedLabel> TextLabels = {
    {"Label42", 11, {20.0, 40.0}, Black},
    {MinusTwoAndAHalf, 8, {300.5, 40.0}, Black},
    {"Tom & Jerry <3> \"quoted\" 'single'", 11, {20.0, 100.0}, Black},
    {"Příliš žluťoučký kůň úpěl ďábelské ódy ‰", 13.75, {20.0, 160.0}, {255, 0, 0}},
    {"AVAWAY To Ty LT ffi", 16.5, {20.25, 230.0}, Black},
    {"two  spaces", 11, {20.0, 290.0}, Black},
    {"x", 8, {590.0, 495.0}, Black},
};

// The rectangle of the label's ink of at least a quarter: left, top, right, bottom pixels.
std::array<int, 4> InkExtent(const QImage& image, const TPlacedLabel& label)
{
    const TLabelBox box = Engine().Measure(label.Text, label.Size);
    std::array<int, 4> extent{image.width(), image.height(), -1, -1};
    for (int r = 0; r < image.height(); ++r) {
        for (int c = 0; c < image.width(); ++c) {
            if (!NearBox(label, box, c, r) || testing_vector::InkOf(image.pixel(c, r)) < 64) continue;
            extent = {std::min(extent[0], c), std::min(extent[1], r), std::max(extent[2], c), std::max(extent[3], r)};
        }
    }
    return extent;
}

// An SVG holds each label as a text element that reads back as the label's text, and a viewer
// (rsvg-convert) draws its ink where the raster has it, within a pixel on every side.
TEST(CairoText, AnSvgHoldsTheLabelsAsTextDrawnWhereTheRasterHasThem)
{
    const TTempFolder folder("surfplot-svg-text");
    const std::string path = folder.PathOf("text.svg");
    TVectorPicture picture;
    picture.Labels = TextLabels;
    WriteBytes(path, SvgBytes(picture));
    ExpectWellFormedVectorFile(path);

    for (std::size_t k = 0; k < TextLabels.size(); ++k) {
        const std::string element = "//*[local-name()='text'][" + std::to_string(k + 1) + "]";
        const testing_process::TProgramRun run =
            RunProgram("/usr/bin/xmllint", {"--xpath", "concat(string(" + element + "), '|', " + element + "/@font-family)", path});
        EXPECT_EQ(run.Out, TextLabels[k].Text + "|DejaVu Sans\n") << run.Error;
    }

    TRaster raster = RasterOf(PictureWidth, PictureHeight, 255);
    for (const TPlacedLabel& label : TextLabels) Engine().DrawOnRaster(raster, label);
    const QImage expected = ImageOfRaster(raster);
    const QImage drawn = RasterisedVectorFile(path);
    ASSERT_EQ(drawn.size(), expected.size());
    for (const TPlacedLabel& label : TextLabels) {
        SCOPED_TRACE(label.Text);
        const std::array<int, 4> want = InkExtent(expected, label);
        const std::array<int, 4> got = InkExtent(drawn, label);
        ASSERT_GE(want[2], want[0]);
        for (int side = 0; side < 4; ++side) EXPECT_NEAR(got[side], want[side], 1) << "side " << side;
    }
}

// What XML cannot hold as it is: its own characters as entities, the control characters it
// forbids as U+FFFD; a tab and letters beyond ASCII as they are. A text that is not UTF-8 is
// refused, by the escape and by the SVG picture alike.
TEST(CairoText, SvgTextIsEscapedForXml)
{
    const struct {
        std::string Text;
        std::string Escaped;
    } rows[] = {
        {"a&b", "a&amp;b"},
        {"<tag attr=\"v\" other='w'>", "&lt;tag attr=&quot;v&quot; other=&apos;w&apos;&gt;"},
        {"Příliš \u2212" "2.5", "Příliš \u2212" "2.5"},
        {"tab\there", "tab\there"},
        {"line\r\nend", "line&#13;\nend"},  // a bare CR LF would be read as one line feed
        {std::string("nul\0bell\x07", 9), "nul\uFFFD" "bell\uFFFD"},
        {"\xef\xbf\xbe\xef\xbf\xbf\xf0\x9f\x99\x82", "\uFFFD\uFFFD\xf0\x9f\x99\x82"},  // U+FFFE, U+FFFF; an emoji kept
        {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(XmlEscapedText(row.Text), row.Escaped) << row.Text;
    for (const std::string text : {"\xff", "x\xc3", "\xed\xa0\x80", "\xc0\x80"}) {
        EXPECT_THROW(XmlEscapedText(text), std::runtime_error);
        TVectorPicture picture;
        picture.Labels = {{text, 11, {10, 20}, Black}};
        EXPECT_THROW(SvgBytes(picture), std::runtime_error);
    }
}

}  // namespace
