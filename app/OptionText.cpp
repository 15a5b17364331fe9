#include "app/OptionText.h"

#include <cstdint>

namespace surfplot {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`; 0 when it is not one.
std::size_t CharacterLength(std::string_view text)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return length;
}

// Whether the well-formed character is a control character: C0, DEL or C1 (U+0080 to U+009F).
bool IsControl(std::string_view character)
{
    const auto lead = static_cast<std::uint8_t>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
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
    return {'\\', 'x', Digits[byte >> 4], Digits[byte & 0x0F]};
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string PrintableText(std::string_view text)
{
    std::string shown;
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            shown += EscapedByte(text[0]);
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        if (IsControl(character)) {
            for (const char c : character) shown += EscapedByte(c);
        } else {
            shown += character;
        }
        text.remove_prefix(length);
    }
    return shown;
}

}  // namespace surfplot
