/*
 * Checks and decodes one UTF-8 character at the start of a text. Utf8CharacterLength tests the
 * lead byte and each continuation byte's range, and Utf8CodePoint assembles the code point from a
 * length that the first returned and that is not zero.
 */
#include "view/Utf8Text.h"

#include <cstdint>

namespace surfplot {

std::size_t Utf8CharacterLength(std::string_view text)
{
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // For example, E0 80 80 fails because its second byte 0x80 is below 0xA0.
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so bytes past the end are never read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return length;
}

char32_t Utf8CodePoint(std::string_view text, std::size_t length)
{
    static constexpr std::uint8_t LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<std::uint8_t>(text[0]) & LeadBits[length];
    // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<std::uint8_t>(text[k]) & 0x3F);
    return code;
}

}  // namespace surfplot
