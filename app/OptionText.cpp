/*
 * Walks the text one UTF-8 character at a time with Utf8CharacterLength, taking a length of 0 as
 * bytes that form no well-formed character. IsValidUtf8 stops at the first such place.
 * PrintableText escapes that one byte and goes on from the next.
 */
#include "app/OptionText.h"

#include <cstdint>

#include "view/Utf8Text.h"

namespace surfplot {

namespace {

// Whether the well-formed character is a control character: C0, DEL or C1 (U+0080 to U+009F).
bool IsControl(std::string_view character)
{
    const auto lead = static_cast<std::uint8_t>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // Any character longer than one byte is a control only as the two bytes C2 80 to C2 9F, which
    // encode U+0080 to U+009F; for example C2 85 is U+0085.
    return lead == 0xC2 && static_cast<std::uint8_t>(character[1]) <= 0x9F;
}

std::string EscapedByte(char c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    default: break;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    const auto byte = static_cast<std::uint8_t>(c);
    // The byte is taken unsigned so a high byte cannot index Digits negatively; the high nibble
    // comes first, so 0x1B gives \x1b.
    return {'\\', 'x', Digits[byte >> 4], Digits[byte & 0x0F]};
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = Utf8CharacterLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string PrintableText(std::string_view text)
{
    std::string shown;
    while (!text.empty()) {
        const std::size_t length = Utf8CharacterLength(text);
        if (length == 0) {
            shown += EscapedByte(text[0]);
            // Skipping a single byte lets a well-formed character right after it be kept: FF
            // followed by é shows \xff then é.
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        if (IsControl(character)) {
            // Each byte of a C1 character is escaped on its own, so U+0085 shows as \xc2\x85.
            for (const char c : character) shown += EscapedByte(c);
        } else {
            shown += character;
        }
        text.remove_prefix(length);
    }
    return shown;
}

}  // namespace surfplot
