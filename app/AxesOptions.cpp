/*
 * Checks and reads the axes options: --title is refused without --axes, and with --axes but no
 * --title the picture is titled by the formula.
 */
#include "app/AxesOptions.h"

namespace surfplot {

std::optional<std::string> AxesOptionsError(const TCommandLine& command)
{
    if (command.Values.count("title") && !command.Values.count("axes")) return "'--title' needs '--axes'";
    return std::nullopt;
}

TAxesOptions AxesOptionsOf(const TCommandLine& command, const std::string& formula)
{
    if (!command.Values.count("axes")) return {};
    return {.Show = true, .Title = command.ValueOr("title", formula)};
}

}  // namespace surfplot
