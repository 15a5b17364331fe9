#pragma once
// Reading UTF-8 one character at a time, as labels and option texts are read.

#include <cstddef>
#include <string_view>

namespace surfplot {

// The length in bytes (1 to 4) of the well-formed UTF-8 character that starts `text`; 0 when the
// text is empty or starts with none: a stray or missing continuation byte, an overlong form, a
// surrogate or a value beyond U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text);

// The code point of the well-formed character of `length` bytes that starts `text`
// (Utf8CharacterLength).
char32_t Utf8CodePoint(std::string_view text, std::size_t length);

}  // namespace surfplot
