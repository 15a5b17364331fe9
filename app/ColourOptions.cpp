/*
 * Checks the colour options, turns them into a colouring, and writes a colouring back as option
 * text. ColouringOf reads each option with its default, so an absent --colour gives red and an
 * absent --colour-map gives viridis.
 */
#include "app/ColourOptions.h"

namespace surfplot {

std::optional<std::string> ColourOptionsError(const TCommandLine& command)
{
    // Both --colour and --surface are read with their defaults, so leaving either out counts as
    // red or wire when deciding whether the map has any use.
    if (command.Values.count("colour-map") && command.ValueOr("colour", "red") != "height" &&
        command.ValueOr("surface", "wire") != "filled") {
        return "'--colour-map' needs '--colour=height' or '--surface=filled'";
    }
    return std::nullopt;
}

TSurfaceColouring ColouringOf(const TCommandLine& command)
{
    const bool byHeight = command.ValueOr("colour", "red") == "height";
    const bool coolWarm = command.ValueOr("colour-map", "viridis") == "cool-warm";
    return {.Mode = byHeight ? TColouringMode::Height : TColouringMode::Red,
            .Map = coolWarm ? TColourMapName::CoolWarm : TColourMapName::Viridis};
}

std::string ColouringOptionsText(const TSurfaceColouring& colouring)
{
    if (!colouring.ByHeight()) return "";
    // Viridis is the default map, so it is not written: height with viridis gives "
    // --colour=height" alone.
    return colouring.Map == TColourMapName::CoolWarm ? " --colour=height --colour-map=cool-warm" : " --colour=height";
}

}  // namespace surfplot
