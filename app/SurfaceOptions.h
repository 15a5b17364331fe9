#pragma once
// The command line's surface: --surface=wire|filled, and --mesh=grey|none with --surface=filled.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "view/SurfaceColouring.h"
#include "view/SurfaceStyle.h"

namespace surfplot {

// What is wrong with the surface options: --mesh without --surface=filled; none when they are
// usable.
std::optional<std::string> SurfaceOptionsError(const TCommandLine& command);

// The surface the command line asks for: lines unless --surface=filled.
TSurfaceStyle SurfaceStyleOf(const TCommandLine& command);

// The options that ask for the surface, each with a space before it: none for lines. A filled
// surface whose lines are not coloured by height names its colour map here when it is not the
// default (ColouringOptionsText names it otherwise).
std::string SurfaceOptionsText(const TSurfaceStyle& surface, const TSurfaceColouring& colouring);

}  // namespace surfplot
