#pragma once
// The heights a picture is clipped to: --z-range=LO:HI on the command line, either bound may be
// left out, and the same bounds as the window's "Clip Height..." dialog reads them.

#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "view/HeightRange.h"

namespace surfplot {

// One bound as a person writes it: blank for none, or a number as the panel's fields take it
// (ReadNumericField) within the doubles.
struct THeightBound {
    bool Readable = false;        // blank or such a number
    std::optional<double> Value;  // none for a blank text
};
THeightBound ReadHeightBound(std::string_view text);

// What is wrong with --z-range: not LO:HI, no bound at all, a side that is not a number, or LO not
// below HI; none when it is usable or not given.
std::optional<std::string> HeightRangeError(const TCommandLine& command);

// The range --z-range asks for; the range that cuts nothing when it is not given. The command
// line is one HeightRangeError accepts.
THeightRange HeightRangeOf(const TCommandLine& command);

// "LO:HI" that --z-range reads back to the range: each bound as the shortest text that reads back
// to it (FieldText), a missing bound empty.
std::string HeightRangeText(const THeightRange& range);

}  // namespace surfplot
