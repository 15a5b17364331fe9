/*
 * One fixed table of keys and gestures. It is handed out as a span for the window's list and
 * formatted as aligned text for --help, so both show the same entries in the same order.
 */
#include "app/ViewKeys.h"

#include <algorithm>
#include <array>

namespace surfplot {

namespace {

// The array's size must match the entries. Extra entries do not compile, and missing ones would be
// empty string_views printed as blank lines.
const std::array<TViewKey, 19> Keys{{
    {"left drag", "turn the surface (across) and tilt it (up and down)"},
    {"middle drag", "move the picture with the pointer"},
    {"Shift+left drag", "move the picture with the pointer"},
    {"wheel", "zoom about the pointer, 1.25 times a notch"},
    {"right click", "the context menu"},
    {"Left, Right", "turn by 5 degrees"},
    {"Up, Down", "raise or lower the eye by 5 degrees"},
    {"+, -", "zoom about the centre"},
    {"Home", "back to the view of the last Start"},
    {"H", "hide the hidden lines, or show them again"},
    {"A", "show the axes, or hide them"},
    {"Z", "scale the heights to fit the picture"},
    {"F", "fit the picture to the window"},
    {"Ctrl+S", "save the picture"},
    {"Ctrl+C", "copy the picture"},
    {"F1", "this list of keys and mouse gestures"},
    {"F2", "show the control panel"},
    {"Ctrl+Q", "end surfplot"},
    {"closing the window", "end surfplot"},
}};

}  // namespace

std::span<const TViewKey> ViewKeys() { return Keys; }

std::string ViewKeysText()
{
    // The key column is as wide as the longest name, "closing the window" at 18 characters, so
    // every name is padded to 20.
    std::size_t width = 0;
    for (const TViewKey& key : Keys) width = std::max(width, key.Keys.size());
    std::string text;
    for (const TViewKey& key : Keys) {
        std::string keys(key.Keys);
        // Padding only lengthens here, because width is at least each name's size, so no name is
        // cut.
        keys.resize(width + 2, ' ');
        text += "  " + keys + std::string(key.Does) + "\n";
    }
    return text;
}

}  // namespace surfplot
