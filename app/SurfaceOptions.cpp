/*
 * Reads --surface, --mesh and --lighting. It refuses a mesh or lighting option without a filled
 * surface, builds the style, and writes that style back as option text.
 */
#include "app/SurfaceOptions.h"

namespace surfplot {

std::optional<std::string> SurfaceOptionsError(const TCommandLine& command)
{
    // A missing --surface counts as wire, so --mesh given alone is refused. --mesh is checked
    // first, so with both wrong only its message is given.
    if (command.Values.count("mesh") && command.ValueOr("surface", "wire") != "filled") {
        return "'--mesh' needs '--surface=filled'";
    }
    if (command.Values.count("lighting") && command.ValueOr("surface", "wire") != "filled") {
        return "'--lighting' needs '--surface=filled'";
    }
    return std::nullopt;
}

TSurfaceStyle SurfaceStyleOf(const TCommandLine& command)
{
    // Any value but filled gives the default style. Mesh and lighting stay on for every value but
    // none: --mesh=grey keeps the mesh.
    if (command.ValueOr("surface", "wire") != "filled") return {};
    return {.Kind = TSurfaceKind::Filled,
            .Mesh = command.ValueOr("mesh", "grey") != "none",
            .Lit = command.ValueOr("lighting", "shoulder") != "none"};
}

std::string SurfaceOptionsText(const TSurfaceStyle& surface, const TSurfaceColouring& colouring)
{
    if (!surface.Filled()) return "";
    std::string text = " --surface=filled";
    // Only settings that differ from the defaults are written, so a filled surface with mesh and
    // lighting gives just " --surface=filled".
    if (!surface.Mesh) text += " --mesh=none";
    if (!surface.Lit) text += " --lighting=none";
    if (!colouring.ByHeight() && colouring.Map == TColourMapName::CoolWarm) text += " --colour-map=cool-warm";
    return text;
}

}  // namespace surfplot
