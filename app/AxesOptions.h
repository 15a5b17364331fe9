#pragma once
// The command line's axes: --axes draws them, --title=TEXT gives the picture another title than
// the formula (--title= none).

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "view/Axes.h"

namespace surfplot {

// What is wrong with the axes' options: --title without --axes; none when they are usable.
std::optional<std::string> AxesOptionsError(const TCommandLine& command);

// The axes the command line asks for: none without --axes; with it, titled by --title when given,
// otherwise by `formula`, the formula exactly as typed.
TAxesOptions AxesOptionsOf(const TCommandLine& command, const std::string& formula);

}  // namespace surfplot
