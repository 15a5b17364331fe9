#include "files/SvgText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace surfplot {

namespace {

[[noreturn]] void RaiseNotUtf8() { throw std::runtime_error("a label's text is not UTF-8"); }

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte that starts none.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of the sequence of `length` bytes at `bytes`; raises for one that is cut short,
// too long for its value, a surrogate or beyond U+10FFFF.
char32_t CodePointAt(std::string_view bytes, int length)
{
    if (length == 0 || bytes.size() < static_cast<std::size_t>(length)) RaiseNotUtf8();
    if (length == 1) return static_cast<unsigned char>(bytes[0]);
    static constexpr unsigned char LeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = static_cast<unsigned char>(bytes[0]) & LeadBits[length];
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0) != 0x80) RaiseNotUtf8();
        code = (code << 6) | (next & 0x3F);
    }
    if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) RaiseNotUtf8();
    return code;
}

// Whether XML 1.0 lets a document hold the character.
bool XmlHolds(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
}

void AppendNumber(std::string& out, double value)
{
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void AppendHexByte(std::string& out, std::uint8_t byte)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += Hex[byte >> 4];
    out += Hex[byte & 0xF];
}

// The length in bytes of the UTF-8 character that starts the text, which is not empty; raises
// for one that is not UTF-8.
int CharacterLength(std::string_view utf8)
{
    const int length = SequenceLength(static_cast<unsigned char>(utf8.front()));
    CodePointAt(utf8, length);
    return length;
}

// Appends one character, the first of `utf8`, escaped.
void AppendEscaped(std::string& out, std::string_view utf8, int length)
{
    const char32_t code = CodePointAt(utf8, length);
    switch (code) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    default:
        if (XmlHolds(code)) {
            out.append(utf8.substr(0, length));
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
        }
    }
}

}  // namespace

std::string XmlEscapedText(std::string_view utf8)
{
    std::string escaped;
    escaped.reserve(utf8.size());
    while (!utf8.empty()) {
        const int length = CharacterLength(utf8);
        AppendEscaped(escaped, utf8, length);
        utf8.remove_prefix(length);
    }
    return escaped;
}

std::string SvgTextElements(const std::vector<TPlacedLabel>& labels, const TTextEngine& engine)
{
    std::string elements;
    for (const TPlacedLabel& label : labels) {
        if (!std::isfinite(label.Origin.X) || !std::isfinite(label.Origin.Y)) continue;  // on no picture
        elements += "<text y=\"";
        AppendNumber(elements, label.Origin.Y);
        elements += "\" font-family=\"DejaVu Sans\" font-size=\"";
        AppendNumber(elements, label.Size);
        elements += "\" fill=\"#";
        AppendHexByte(elements, label.Colour.Red);
        AppendHexByte(elements, label.Colour.Green);
        AppendHexByte(elements, label.Colour.Blue);
        elements += "\" xml:space=\"preserve\">";
        const std::string_view text = label.Text;
        for (std::size_t at = 0; at < text.size();) {
            const int length = CharacterLength(text.substr(at));
            elements += "<tspan x=\"";
            AppendNumber(elements, label.Origin.X + (at == 0 ? 0.0 : engine.Measure(text.substr(0, at), label.Size).Width));
            elements += "\">";
            AppendEscaped(elements, text.substr(at), length);
            elements += "</tspan>";
            at += length;
        }
        elements += "</text>\n";
    }
    return elements;
}

std::string WithElementsLast(std::string svg, std::string_view elements)
{
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos) throw std::runtime_error("the SVG document has no end");
    svg.insert(end, elements);
    return svg;
}

}  // namespace surfplot
