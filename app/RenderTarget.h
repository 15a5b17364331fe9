#pragma once
// Where --render writes its picture: a file, or standard output (--render=-) in the format that
// --format=png|ppm|svg|pdf names.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "files/PictureFormat.h"

namespace surfplot {

// The --render value that stands for standard output.
inline constexpr const char* StandardOutputName = "-";

// Whether the command is --render=-: the picture goes to standard output, not to a file.
bool WritesToStandardOutput(const TCommandLine& command);

// What is wrong with the target: --render=- without --format, or --format with a file name (whose
// extension says its format); none when it is usable.
std::optional<std::string> RenderTargetError(const TCommandLine& command);

// The format of the picture written: --format's for standard output, the extension's for a file.
TPictureFormat RenderFormatOf(const TCommandLine& command);

}  // namespace surfplot
