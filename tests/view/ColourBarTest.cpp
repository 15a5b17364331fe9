// The colour bar: nice tick values, and a place beside the picture that covers no line and no
// label, or none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "view/ColourBar.h"

using namespace surfplot;

namespace {

// Glyphs as boxes: each character 0.6 of the size across, ascent 0.8, descent 0.2; drawn as a
// black box.
class TBoxText : public TTextEngine {
public:
    TFontMetrics Metrics(double size) const override { return {0.8 * size, 0.2 * size}; }
    TLabelBox Measure(std::string_view utf8, double size) const override
    {
        return {0.6 * size * static_cast<double>(utf8.size()), 0.8 * size, 0.2 * size};
    }
    void DrawOnRaster(TRaster& raster, const TPlacedLabel& label) const override
    {
        const TLabelBox box = Measure(label.Text, label.Size);
        for (int r = static_cast<int>(label.Origin.Y - box.Ascent); r < label.Origin.Y + box.Descent; ++r) {
            for (int c = static_cast<int>(label.Origin.X); c < label.Origin.X + box.Width; ++c) {
                if (r < 0 || c < 0 || r >= raster.Height() || c >= raster.Width()) continue;
                std::uint8_t* pixel = raster.Row(r) + 3 * c;
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
};

TEST(ColourBar, TicksAreNiceValuesWithinTheSpan)
{
    struct TCase {
        THeightSpan Span;
        std::vector<double> Ticks;
    };
    const TCase cases[] = {
        {{-0.8, 1.0}, {-0.5, 0.0, 0.5, 1.0}},
        {{0.0, 10.0}, {0.0, 5.0, 10.0}},
        {{0.0, 1.0}, {0.0, 0.5, 1.0}},
        {{-3.0, -1.0}, {-3.0, -2.5, -2.0, -1.5, -1.0}},
        {{1e6, 4e6}, {1e6, 2e6, 3e6, 4e6}},
        {{2.5, 2.5}, {2.5}},
    };
    for (const TCase& c : cases) {
        const std::vector<double> ticks = ColourBarTicks(c.Span);
        ASSERT_EQ(ticks.size(), c.Ticks.size()) << c.Span.Low << " to " << c.Span.High;
        for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], c.Ticks[k], 1e-12 * std::abs(c.Span.High));
    }
}

// A picture coloured by height with axes over heights -1 to 2.
TSurfacePicture Coloured()
{
    TSurfacePicture picture;
    picture.Grid.Reset({0.0, 1.0}, {0.0, 1.0});
    picture.Grid.ZValues = {-1.0, 0.0, 1.0, 2.0};
    picture.Grid.SampledCurves = 2;
    picture.Axes = {.Show = true, .Title = "t"};
    picture.Colouring = {.Mode = TColouringMode::Height, .Map = TColourMapName::Viridis};
    return picture;
}

TRaster WhiteRaster()
{
    TRaster raster;
    raster.Resize(600, 500);
    for (int r = 0; r < raster.Height(); ++r) std::fill(raster.Row(r), raster.Row(r) + 3 * raster.Width(), 255);
    return raster;
}

void Ink(TRaster& raster, int left, int top, int right, int bottom)
{
    for (int r = top; r <= bottom; ++r) std::fill(raster.Row(r) + 3 * left, raster.Row(r) + 3 * (right + 1), 0);
}

TEST(ColourBar, StandsWhereNoLineOrLabelIs)
{
    const TBoxText text;
    TRaster raster = WhiteRaster();
    const std::optional<TColourBar> free = LayOutColourBar(Coloured(), raster, {}, text);
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(free->Left, 450);  // by the right edge
    EXPECT_EQ(free->Rows.front(), ColourMapOf(TColourMapName::Viridis).Colours.back());  // highest on top
    EXPECT_EQ(free->Rows.back(), ColourMapOf(TColourMapName::Viridis).Colours.front());

    // A line where the bar stood, and a label further left: the bar moves left of both.
    Ink(raster, free->Left + 2, 240, free->Left + 3, 260);
    const TPlacedLabel label{"label", 11.0, {static_cast<double>(free->Left - 40), 250.0}, Black};
    const std::optional<TColourBar> moved = LayOutColourBar(Coloured(), raster, {label}, text);
    ASSERT_TRUE(moved.has_value());
    TRaster drawn = raster;
    text.DrawOnRaster(drawn, label);
    const TRaster before = drawn;
    DrawColourBar(*moved, drawn, text);
    for (int r = 0; r < drawn.Height(); ++r) {
        for (int c = 0; c < 3 * drawn.Width(); ++c) {
            // Only white pixels change: the bar covers nothing that was drawn.
            if (drawn.Row(r)[c] != before.Row(r)[c]) {
                ASSERT_EQ(before.Row(r)[c], 255) << "row " << r << " byte " << c;
            }
        }
    }

    // Ink everywhere but a corner too small for it: no bar.
    TRaster full = WhiteRaster();
    Ink(full, 0, 0, 599, 499);
    EXPECT_FALSE(LayOutColourBar(Coloured(), full, {}, text).has_value());
    // Red lines or no axes: no bar.
    TSurfacePicture red = Coloured();
    red.Colouring = {};
    EXPECT_FALSE(LayOutColourBar(red, WhiteRaster(), {}, text).has_value());
    TSurfacePicture bare = Coloured();
    bare.Axes.Show = false;
    EXPECT_FALSE(LayOutColourBar(bare, WhiteRaster(), {}, text).has_value());
}

// With level curves, the levels' values label the bar, each level a black line across it; without
// colour they stand in a key, the highest at the top, a short black line beside each; neither
// covers anything drawn, and with neither colour nor curves, or no axes, there is none.
TEST(ColourBar, LevelsLabelTheBarOrStandInAKey)
{
    const TBoxText text;
    struct TCase {
        std::string Name;
        bool Coloured;
        TContourOptions Contours;
        std::vector<std::string> Texts;  // from the top
    };
    const TCase cases[] = {
        {"nice levels on the bar", true, {.Count = 5, .Values = {}, .Base = false}, {"1.5", "1.0", "0.5", "0.0", "-0.5"}},
        {"given levels on the bar", true, {.Count = 0, .Values = {0.25, 1.75, -0.5}, .Base = false}, {"1.75", "0.25", "-0.5"}},
        {"nice levels in a key", false, {.Count = 2, .Values = {}, .Base = false}, {"1", "0"}},
        {"one given level in a key", false, {.Count = 0, .Values = {0.3}, .Base = false}, {"0.3"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfacePicture picture = Coloured();
        if (!c.Coloured) picture.Colouring = {};
        picture.Contours = c.Contours;
        TRaster raster = WhiteRaster();
        Ink(raster, 100, 100, 400, 400);
        const std::optional<TColourBar> bar = LayOutColourBar(picture, raster, {}, text);
        ASSERT_TRUE(bar.has_value());
        std::vector<std::string> texts;
        for (const TPlacedLabel& label : bar->Labels) texts.push_back(label.Text);
        EXPECT_EQ(texts, c.Texts);
        EXPECT_EQ(bar->LevelLines.size(), c.Texts.size());
        EXPECT_EQ(bar->Rows.empty(), !c.Coloured);
        const TRaster before = raster;
        DrawColourBar(*bar, raster, text);
        int blackLinePixels = 0;
        for (int r = 0; r < raster.Height(); ++r) {
            for (int c3 = 0; c3 < 3 * raster.Width(); ++c3) {
                if (raster.Row(r)[c3] != before.Row(r)[c3]) {
                    ASSERT_EQ(before.Row(r)[c3], 255);
                }
            }
        }
        for (const TAxesLine& line : bar->LevelLines) {
            const int row = static_cast<int>(line.From.Y);
            const int column = static_cast<int>((line.From.X + line.To.X) / 2);
            blackLinePixels += raster.Row(row)[3 * column] == 0 && raster.Row(row)[3 * column + 2] == 0;
        }
        EXPECT_EQ(blackLinePixels, static_cast<int>(bar->LevelLines.size()));
    }
    TSurfacePicture bare = Coloured();
    bare.Colouring = {};
    bare.Contours = {.Count = 3, .Values = {}, .Base = false};
    bare.Axes.Show = false;
    EXPECT_FALSE(LayOutColourBar(bare, WhiteRaster(), {}, text).has_value());
}

}  // namespace
