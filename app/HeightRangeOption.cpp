/*
 * Checks, reads and writes back --z-range=LO:HI. RangeTextError validates both sides through
 * ReadHeightBound, the same reader the "Clip Height" dialog's bounds go through. HeightRangeOf
 * then reads the sides without checking again, so it must follow a successful HeightRangeError.
 * HeightRangeText writes a range back in a form that reads back to it.
 */
#include "app/HeightRangeOption.h"

#include <cmath>

#include "numeric/FieldText.h"
#include "numeric/FloatingPointFault.h"
#include "numeric/NumericField.h"

namespace surfplot {

namespace {

// Only spaces count as blank, and the empty text is blank too; a tab is left for the number
// reader.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The two sides of "LO:HI", split at the first colon; none without a colon.
struct TSides {
    std::string Low;
    std::string High;
};
std::optional<TSides> SidesOf(const std::string& text)
{
    // Split at the first colon, so "1:2:3" gives the upper side "2:3", which then fails as a
    // number.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    return TSides{.Low = text.substr(0, colon), .High = text.substr(colon + 1)};
}

// What is wrong with the text of --z-range; none when it is usable.
std::optional<std::string> RangeTextError(const std::string& text)
{
    const std::string option = "option '--z-range' ";
    const std::optional<TSides> sides = SidesOf(text);
    if (!sides) return option + "takes LO:HI, either side may be empty, not '" + text + "'";
    const THeightBound low = ReadHeightBound(sides->Low);
    const THeightBound high = ReadHeightBound(sides->High);
    if (!low.Readable) return option + "takes a number as its lower bound, not '" + sides->Low + "'";
    if (!high.Readable) return option + "takes a number as its upper bound, not '" + sides->High + "'";
    // A text with both sides blank, such as ":" or " : ", asks for no clipping at all and is
    // refused.
    if (!low.Value && !high.Value) return option + "needs a lower or an upper bound, not '" + text + "'";
    // Written with ! and <, so equal bounds such as "5:5" are refused as well.
    if (low.Value && high.Value && !(*low.Value < *high.Value)) {
        return option + "takes a lower bound below the upper bound, not '" + text + "'";
    }
    return std::nullopt;
}

}  // namespace

THeightBound ReadHeightBound(std::string_view text)
{
    // A blank side is readable and means no bound on that side.
    if (Blank(text)) return {.Readable = true, .Value = std::nullopt};
    try {
        const std::optional<double> value = ReadNumericField(text);
        // An unreadable or non-finite value gives the default, which is not Readable.
        if (!value || !std::isfinite(*value)) return {};
        return {.Readable = true, .Value = value};
    } catch (const TFloatingPointFault&) {
        return {};  // beyond the doubles
    }
}

std::optional<std::string> HeightRangeError(const TCommandLine& command)
{
    if (!command.Values.count("z-range")) return std::nullopt;
    return RangeTextError(command.ValueOr("z-range", ""));
}

THeightRange HeightRangeOf(const TCommandLine& command)
{
    // Without a colon, which happens only when --z-range is absent, the default range, which cuts
    // nothing, is returned.
    const std::optional<TSides> sides = SidesOf(command.ValueOr("z-range", ""));
    if (!sides) return {};
    return {.Low = ReadHeightBound(sides->Low).Value, .High = ReadHeightBound(sides->High).Value};
}

std::string HeightRangeText(const THeightRange& range)
{
    // A missing bound is written as nothing, so a range with Low 1 and no High gives "1:".
    return (range.Low ? FieldText(*range.Low) : "") + ":" + (range.High ? FieldText(*range.High) : "");
}

}  // namespace surfplot
