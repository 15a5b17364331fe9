/*
 * Lays out and draws the colour bar or level key beside an already rendered picture.
 * LayOutColourBar picks LayOutBar for a picture coloured by height and LayOutKey for level curves
 * alone. Each measures its labels with the text engine, then asks FreePlace for a block of the
 * drawn raster that is all white and meets no label already placed. Layout must therefore see the
 * finished raster and the placed axis labels before anything is drawn. The resulting TColourBar
 * holds only pixel rows, lines and placed labels, which DrawColourBar later writes onto the
 * raster.
 */
#include "view/ColourBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "numeric/FloatingPointFault.h"
#include "view/ContourLevels.h"
#include "view/LevelTexts.h"
#include "view/PictureAxes.h"

namespace surfplot {

namespace {

// A rectangle of whole pixels, both ends within.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A block that reaches past any raster edge counts as not free, so FreePlace never returns a place
// whose padding hangs off the picture; inside, every pixel must be exactly 255 in all three bytes.
bool AllWhite(const TRaster& raster, const TPixelRect& rect)
{
    if (rect.Left < 0 || rect.Top < 0 || rect.Right >= raster.Width() || rect.Bottom >= raster.Height()) return false;
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
        const std::uint8_t* pixel = raster.Row(r) + 3 * rect.Left;
        for (int c = rect.Left; c <= rect.Right; ++c, pixel += 3) {
            if (pixel[0] != 255 || pixel[1] != 255 || pixel[2] != 255) return false;
        }
    }
    return true;
}

// The label's box runs from its origin X to X plus its measured width, and from baseline minus
// ascent to baseline plus descent. The +1 on Right and Bottom means a label that only touches the
// rectangle's far edge still counts as meeting it.
bool MeetsLabel(const TPixelRect& rect, const TPlacedLabel& label, const TTextEngine& text)
{
    const TLabelBox box = text.Measure(label.Text, label.Size);
    return label.Origin.X <= rect.Right + 1 && label.Origin.X + box.Width >= rect.Left &&
           label.Origin.Y - box.Ascent <= rect.Bottom + 1 && label.Origin.Y + box.Descent >= rect.Top;
}

// The value written as briefly as the step allows: as many decimals as the step has.
std::string TickText(double value, double step)
{
    // One decimal per power of ten below 1: step 0.5 gives log10 -0.30, floor -1, so 1 decimal;
    // step 20 gives floor 1, so 0. The 1e-9 keeps a log10 computed a hair below a whole number,
    // such as for 0.1, from asking for an extra decimal.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string written = text;
    // A text made only of '-', '0' and '.' is a zero, such as "-0.0" from rounding a tiny
    // negative; it loses its minus sign, or becomes "0" when there are no decimals.
    if (written.find_first_not_of("-0.") == std::string::npos) written = decimals == 0 ? "0" : written.substr(written[0] == '-');
    return written;
}

// The step of ColourBarTicks.
double TickStep(THeightSpan span)
{
    const double range = span.High - span.Low;
    // Example, span 0 to 37: range / 5 is 7.4, so power is 1; multiples 1, 2 and 5 give 38, 19 and
    // 8 ticks, and 10 gives 0, 10, 20, 30, which is 4, so the step is 10.
    const double power = std::pow(10.0, std::floor(std::log10(range / 5.0)));
    for (const double multiple : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double step = multiple * power;
        if (std::floor(span.High / step) - std::ceil(span.Low / step) + 1 <= 5) return step;
    }
    // Reached only when even 20 times the power gives more than 5 ticks; 50 times the power is
    // then taken without that check.
    return 50.0 * power;
}

// Pixel lengths: the tick mark, the gap between a tick and its value, and the strip along the
// raster's edges that a bar never enters.
constexpr int TickLength = 4;
constexpr int Gap = 2;
constexpr int Margin = 8;
constexpr int Padding = ColourBarClearance - 1;
// How long a level's line in the key is.
constexpr int KeyLineLength = 16;

// The top left pixel of a block `width` x `height` (and `overhang` more above and below, where
// labels centred on its end rows reach) that covers no ink of the raster and no placed label,
// with Padding around it: from the right edge leftward, at the middle, then the top, then the
// bottom.
std::optional<TPixelPoint> FreePlace(const TRaster& drawn, const std::vector<TPlacedLabel>& placed,
                                     const TTextEngine& text, int width, int height, int overhang)
{
    // The three candidate tops are tried in order, and for each the lefts run from the rightmost
    // that keeps the margin, in steps of 4, so the place found may sit up to 3 pixels left of the
    // rightmost free one. A block taller than the raster gives tops off the raster, which AllWhite
    // rejects.
    const int middleTop = (drawn.Height() - height) / 2;
    for (const int top : {middleTop, Margin + overhang, drawn.Height() - Margin - overhang - height}) {
        for (int left = drawn.Width() - Margin - width; left >= Margin; left -= 4) {
            const TPixelRect block{left - Padding, top - overhang - Padding, left + width + Padding,
                                   top + height + overhang + Padding};
            if (!AllWhite(drawn, block)) continue;
            if (std::any_of(placed.begin(), placed.end(),
                            [&](const TPlacedLabel& label) { return MeetsLabel(block, label, text); })) {
                continue;
            }
            return TPixelPoint{left, top};
        }
    }
    return std::nullopt;
}

// The levels of the picture's curves, ascending; none without them.
std::vector<double> LevelsOf(const TSurfacePicture& picture)
{
    // ContourLevelsOf fills the list; sorting and dropping repeats keep the ticks ascending and
    // each level in the key once.
    std::vector<double> levels;
    if (!picture.Contours.Any()) return levels;
    ContourLevelsOf(picture.Contours, picture.Grid, levels, picture.Heights);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

// The bar of a picture coloured by height.
std::optional<TColourBar> LayOutBar(const TSurfacePicture& picture, const TRaster& drawn,
                                    const std::vector<TPlacedLabel>& placed, const TTextEngine& text)
{
    const THeightSpan span = ColouredHeights(picture);
    const THeightColours colours(ColourMapOf(picture.Colouring.Map), span);
    const double labelSize = AxesLabelSize({drawn.Width(), drawn.Height()});
    const TFontMetrics metrics = text.Metrics(labelSize);
    const int barWidth = static_cast<int>(std::lround(labelSize * 1.2));
    // At least 2 rows, so the divisor barHeight - 1 in rowOf is never zero.
    const int barHeight = std::max(2, static_cast<int>(std::lround(drawn.Height() * 0.4)));

    // The values at ticks: the levels of the curves within the span, or nice ones.
    std::vector<double> ticks;
    std::vector<std::string> texts;
    std::vector<double> levels = LevelsOf(picture);
    // Levels outside the coloured span are dropped so no tick falls off the bar; if none remain,
    // the bar gets no ticks and no values.
    std::erase_if(levels, [&](double level) { return level < span.Low || level > span.High; });
    if (picture.Contours.Any()) {
        ticks = levels;
        texts = LevelTexts(levels, !picture.Contours.Values.empty());
    } else {
        ticks = ColourBarTicks(span);
        // The spacing of the first two ticks sets how many decimals each value gets; a single tick
        // is written as with step 1, without decimals.
        const double tickStep = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
        for (const double tick : ticks) texts.push_back(TickText(tick, tickStep));
    }
    double labelWidth = 0.0;
    for (const std::string& written : texts) labelWidth = std::max(labelWidth, text.Measure(written, labelSize).Width);
    const int blockWidth = barWidth + TickLength + Gap + static_cast<int>(std::ceil(labelWidth));
    // The label centred on the top or bottom tick reaches this far beyond the bar's end rows.
    const int overhang = static_cast<int>(std::ceil(metrics.Ascent));  // a label centred on an end tick
    const std::optional<TPixelPoint> at = FreePlace(drawn, placed, text, blockWidth, barHeight, overhang);
    if (!at) return std::nullopt;

    const int left = at->Column;
    const int top = at->Row;
    TColourBar bar{.Left = left, .Top = top, .Width = barWidth, .Height = barHeight, .Rows = {}, .Lines = {},
                   .LevelLines = {}, .Labels = {}};
    // Maps a height to a fractional row, High at the top row and Low at the last. Example: span 0
    // to 10, barHeight 101, z 2.5 gives position 0.75 and row top + 75. A flat span puts every
    // height mid-bar.
    const auto rowOf = [&](double z) {
        const double position = span.High > span.Low ? (span.High - z) / (span.High - span.Low) : 0.5;
        return top + position * (barHeight - 1);
    };
    for (int row = 0; row < barHeight; ++row) {
        // Row 0 takes High and the last row Low, spaced evenly in between.
        const double z = barHeight > 1 ? span.High - (span.High - span.Low) * row / (barHeight - 1) : span.Low;
        bar.Rows.push_back(colours.Top(z, z));
    }
    const double x0 = left, x1 = left + barWidth, y0 = top, y1 = top + barHeight;
    // x1 and y1 are the edges just past the last column and row; drawLine turns these edge lines
    // into pixel runs.
    bar.Lines = {{{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x0, y1}}, {{x0, y1}, {x0, y0}}};
    // From the top down, a value is written only where it stands clear of the one above it.
    const double labelHeight = metrics.Ascent + metrics.Descent;
    // Ticks run from the highest, nearest the top, downward. The far starting value makes the
    // first tick always get a value. A later tick within labelHeight + 1 of the last labelled one
    // keeps its level line but gets no tick mark or value: with labelHeight 14, ticks at y 20.5
    // and 33.5 are 13 apart, so the second is skipped.
    double lastLabelled = -1e300;
    for (std::size_t k = ticks.size(); k-- > 0;) {
        const double y = rowOf(ticks[k]) + 0.5;
        if (picture.Contours.Any()) bar.LevelLines.push_back({{x0, y}, {x1, y}});
        if (y - lastLabelled < labelHeight + 1.0) continue;
        lastLabelled = y;
        bar.Lines.push_back({{x1, y}, {x1 + TickLength, y}});
        // Places the text so that the middle between its ascent and descent lies on the tick's y.
        const double baseline = y + (metrics.Ascent - metrics.Descent) / 2.0;
        bar.Labels.push_back({texts[k], labelSize, {x1 + TickLength + Gap, baseline}, Black});
    }
    return bar;
}

// The key of the levels of a picture not coloured: from the highest level down, a short black
// line and the value, as many as stand in four fifths of the picture's height (every n-th level
// when there are more).
std::optional<TColourBar> LayOutKey(const TSurfacePicture& picture, const TRaster& drawn,
                                    const std::vector<TPlacedLabel>& placed, const TTextEngine& text)
{
    const std::vector<double> levels = LevelsOf(picture);
    if (levels.empty()) return std::nullopt;
    const std::vector<std::string> texts = LevelTexts(levels, !picture.Contours.Values.empty());
    const double labelSize = AxesLabelSize({drawn.Width(), drawn.Height()});
    const TFontMetrics metrics = text.Metrics(labelSize);
    const int rowHeight = static_cast<int>(std::ceil(metrics.Ascent + metrics.Descent)) + 2;
    // How many rows fit in four fifths of the height; at least 1, so the division below never
    // divides by zero.
    const int fitting = std::max(1, static_cast<int>(drawn.Height() * 0.8) / rowHeight);
    // Shows every n-th level, n rounded up: 23 levels with room for 10 give n = 3, so indexes 22,
    // 19, …, 1, which is 8 rows, the highest level always among them.
    const std::size_t every = (levels.size() + fitting - 1) / static_cast<std::size_t>(fitting);
    std::vector<std::size_t> shown;
    for (std::size_t k = levels.size(); k-- > 0;) {
        if ((levels.size() - 1 - k) % every == 0) shown.push_back(k);
    }
    double labelWidth = 0.0;
    for (const std::size_t k : shown) labelWidth = std::max(labelWidth, text.Measure(texts[k], labelSize).Width);
    const int blockWidth = KeyLineLength + Gap + static_cast<int>(std::ceil(labelWidth));
    const int blockHeight = static_cast<int>(shown.size()) * rowHeight;
    const std::optional<TPixelPoint> at = FreePlace(drawn, placed, text, blockWidth, blockHeight, 0);
    if (!at) return std::nullopt;

    // Width, Height and Rows stay empty, so DrawColourBar fills no bar there and draws only the
    // level lines and values.
    TColourBar key{.Left = at->Column, .Top = at->Row, .Width = 0, .Height = 0, .Rows = {}, .Lines = {},
                   .LevelLines = {}, .Labels = {}};
    for (std::size_t row = 0; row < shown.size(); ++row) {
        // Each level's line and value sit at the vertical middle of its row.
        const double y = at->Row + static_cast<double>(row) * rowHeight + rowHeight / 2.0;
        key.LevelLines.push_back({{static_cast<double>(at->Column), y}, {static_cast<double>(at->Column + KeyLineLength), y}});
        const double baseline = y + (metrics.Ascent - metrics.Descent) / 2.0;
        key.Labels.push_back({texts[shown[row]], labelSize, {at->Column + KeyLineLength + Gap + 0.0, baseline}, Black});
    }
    return key;
}

}  // namespace

std::vector<double> ColourBarTicks(THeightSpan span)
{
    // A reversed, flat, NaN or infinite span fails these tests and gives the single tick Low.
    if (!(span.High > span.Low) || !std::isfinite(span.High - span.Low)) return {span.Low};
    const double step = TickStep(span);
    std::vector<double> ticks;
    // Each tick is a whole multiple k × step rather than a running sum, so no rounding drift
    // builds up along the bar.
    for (double k = std::ceil(span.Low / step); k * step <= span.High; ++k) ticks.push_back(k * step);
    return ticks;
}

std::optional<TColourBar> LayOutColourBar(const TSurfacePicture& picture, const TRaster& drawn,
                                          const std::vector<TPlacedLabel>& placed, const TTextEngine& text)
{
    // Without axes there is nothing; a colour map takes precedence over level curves, and level
    // curves alone give the key.
    if (!picture.Axes.Show) return std::nullopt;
    if (UsesColourMap(picture)) return LayOutBar(picture, drawn, placed, text);
    if (picture.Contours.Any()) return LayOutKey(picture, drawn, placed, text);
    return std::nullopt;
}

bool ShowsColourBar(const TSurfacePicture& picture)
{
    if (!picture.Axes.Show) return false;
    // This tells only whether a bar or key is asked for; LayOutColourBar can still return none
    // when FreePlace finds no room.
    return UsesColourMap(picture) || (picture.Contours.Any() && !LevelsOf(picture).empty());
}

void DrawColourBar(const TColourBar& bar, TRaster& raster, const TTextEngine& text)
{
    const auto set = [&](int column, int row, TColor colour) {
        // Pixels outside the raster are skipped, so a bar partly off the raster draws only what
        // lies on it.
        if (column < 0 || row < 0 || column >= raster.Width() || row >= raster.Height()) return;
        std::uint8_t* pixel = raster.Row(row) + 3 * column;
        WritePixel(pixel, colour);
    };
    for (int row = 0; row < static_cast<int>(bar.Rows.size()); ++row) {
        for (int column = bar.Left; column < bar.Left + bar.Width; ++column) set(column, bar.Top + row, bar.Rows[row]);
    }
    // The outline and ticks lie along pixel edges in the frame: each covers the pixels beside it
    // toward the bar's inside or its right.
    const auto drawLine = [&](const TAxesLine& line, TColor colour) {
        // An edge at integer y covers row y, and one at y 10.5 covers row 10. The max with the
        // start keeps at least one row or column for a line of no extent. Example: from (20, 10.5)
        // to (36, 10.5) covers columns 20 to 35 of row 10.
        const int c0 = static_cast<int>(std::floor(std::min(line.From.X, line.To.X)));
        const int c1 = static_cast<int>(std::ceil(std::max(line.From.X, line.To.X))) - 1;
        const int r0 = static_cast<int>(std::floor(std::min(line.From.Y, line.To.Y)));
        const int r1 = static_cast<int>(std::ceil(std::max(line.From.Y, line.To.Y))) - 1;
        for (int r = r0; r <= std::max(r0, r1); ++r) {
            for (int c = c0; c <= std::max(c0, c1); ++c) set(c, r, colour);
        }
    };
    // Grey outline and ticks first, then the black level lines over them, and the values last, on
    // top.
    for (const TAxesLine& line : bar.Lines) drawLine(line, AxesGrey);
    for (const TAxesLine& line : bar.LevelLines) drawLine(line, Black);
    for (const TPlacedLabel& label : bar.Labels) text.DrawOnRaster(raster, label);
}

}  // namespace surfplot
