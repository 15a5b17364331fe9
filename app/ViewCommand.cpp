/*
 * Builds the command line that redraws the current picture. Every panel field is written as its
 * option with its text shell-quoted, so pasting the line gives the same texts back. The drawing
 * options are appended only when they differ from their defaults, and the colouring, contour and
 * surface options add their own text.
 */
#include "app/ViewCommand.h"

#include <algorithm>
#include <string>

#include "app/HeightRangeOption.h"
#include "app/ColourOptions.h"
#include "app/SurfaceOptions.h"
#include "app/ContourOptions.h"

namespace surfplot {

namespace {

// Letters, digits and the listed punctuation pass a shell unchanged. Anything else, such as '*' in
// "x*y", a blank or a byte outside ASCII, sends the whole text into quotes.
bool NeedsNoQuotes(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("+-./,:=_@%^").find(c) != std::string_view::npos;
}

// The fields in the order the command names them: what is drawn, then how it is seen.
constexpr TPanelField CommandOrder[] = {
    TPanelField::Formula, TPanelField::BoundX1, TPanelField::BoundX2, TPanelField::BoundY1, TPanelField::BoundY2,
    TPanelField::I1,      TPanelField::I2,      TPanelField::J1,      TPanelField::J2,      TPanelField::K1,
    TPanelField::K2,      TPanelField::X1,      TPanelField::X2,      TPanelField::Y1,      TPanelField::Y2,
};

}  // namespace

std::string ShellQuoted(std::string_view text)
{
    // Empty text is quoted too, as '', so that the option keeps its word instead of it vanishing.
    if (!text.empty() && std::all_of(text.begin(), text.end(), NeedsNoQuotes)) return std::string(text);
    std::string quoted = "'";
    // A quote ends the quoted run, adds an escaped quote and starts a new run: it's becomes
    // 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RenderCommandText(const TPanelTexts& texts, THiddenLines hiddenLines, TPictureSize size, int gridSteps,
                              TUndefinedPoints undefined, const TAxesOptions& axes, const THeightRange& heights,
                              const TSurfaceColouring& colouring, const TContourOptions& contours,
                              const TSurfaceStyle& surface)
{
    std::string command = "surfplot --render surfplot.png";
    for (const TPanelField field : CommandOrder) {
        // Each field is written even when its text is empty, so every field of CommandOrder is
        // named on the line.
        command += " --" + std::string(InfoOf(field).Option) + "=" + ShellQuoted(texts[field]);
    }
    if (hiddenLines == THiddenLines::Remove) command += " --hidden-lines=remove";
    if (size != TPictureSize{}) command += " --size=" + std::to_string(size.Width) + "x" + std::to_string(size.Height);
    if (gridSteps != DefaultGridSteps) command += " --steps=" + std::to_string(gridSteps);
    if (undefined == TUndefinedPoints::Skip) command += " --undefined=skip";
    if (axes.Show) command += " --axes";
    // The title is written only when --axes is written and the title differs from the formula's
    // text.
    if (axes.Show && axes.Title != texts[TPanelField::Formula]) command += " --title=" + ShellQuoted(axes.Title);
    // The height range is quoted like a field, since its text is not checked for shell characters.
    if (heights.Cuts()) command += " --z-range=" + ShellQuoted(HeightRangeText(heights));
    command += ColouringOptionsText(colouring);
    command += ContourOptionsText(contours);
    command += SurfaceOptionsText(surface, colouring);
    return command;
}

}  // namespace surfplot
