/*
 * Decides from the --render value and --format whether the picture goes to standard output, and in
 * which format.
 */
#include "app/RenderTarget.h"

namespace surfplot {

bool WritesToStandardOutput(const TCommandLine& command)
{
    return command.Mode == TMode::Render && command.ModeValue == StandardOutputName;
}

std::optional<std::string> RenderTargetError(const TCommandLine& command)
{
    // Only whether --format is present counts, so an empty --format= still counts as given.
    const bool format = command.Values.count("format") > 0;
    if (WritesToStandardOutput(command) && !format) return "'--render=-' needs '--format' (png, ppm, svg or pdf)";
    if (!WritesToStandardOutput(command) && format) return "'--format' goes only with '--render=-'";
    return std::nullopt;
}

TPictureFormat RenderFormatOf(const TCommandLine& command)
{
    if (!WritesToStandardOutput(command)) return PictureFormatOf(command.ModeValue);
    // The format's name is the extension's.
    return PictureFormatOf("." + command.ValueOr("format", ""));
}

}  // namespace surfplot
