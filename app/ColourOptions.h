#pragma once
// The command line's colours: --colour=red|height, and --colour-map=viridis|cool-warm with
// --colour=height or --surface=filled.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "view/SurfaceColouring.h"

namespace surfplot {

// What is wrong with the colour options: --colour-map without --colour=height or
// --surface=filled; none when they are usable.
std::optional<std::string> ColourOptionsError(const TCommandLine& command);

// The colouring the command line asks for: red unless --colour=height; the map as named.
TSurfaceColouring ColouringOf(const TCommandLine& command);

// The options that ask for the colouring, each with a space before it: none for red.
std::string ColouringOptionsText(const TSurfaceColouring& colouring);

}  // namespace surfplot
