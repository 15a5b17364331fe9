#pragma once
// The bytes of an option's value: whether they are text the program can take, and how a message
// shows them on one line.

#include <string>
#include <string_view>

namespace surfplot {

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` as a terminal may be given it: each byte of a character that is not printable (a control
// character, C0 or C1, or a byte outside well-formed UTF-8) shown escaped: \n, \t, \r as such,
// any other as \xHH. Printable characters, ASCII or not, are kept.
std::string PrintableText(std::string_view text);

}  // namespace surfplot
