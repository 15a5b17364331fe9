#pragma once
// Every key and mouse gesture of the view window, in one table: the window's "Keys and Mouse"
// list and the closing lines of --help both show it.

#include <span>
#include <string>
#include <string_view>

namespace surfplot {

struct TViewKey {
    std::string_view Keys;  // "Left, Right", "wheel"
    std::string_view Does;  // what it does, in a few words
};

// The keys and gestures in the order they are listed.
std::span<const TViewKey> ViewKeys();

// The table as lines of text, each key in a column of its own width and what it does after it,
// every line indented by two blanks and ended by '\n'.
std::string ViewKeysText();

}  // namespace surfplot
