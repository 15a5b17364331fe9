/*
 * Builds SVG <text> elements for placed labels and splices them into a cairo-written SVG document.
 * SvgTextElements writes one <text> per label with its size and colour, then walks the label's
 * UTF-8 text one character at a time: CharacterLength finds each character's byte length, and
 * AppendEscaped writes it as XML character data inside its own <tspan>. XmlEscapedText uses the
 * same two helpers on a whole string. WithElementsLast inserts the finished elements just before
 * the document's closing tag.
 */
#include "files/SvgText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "view/Utf8Text.h"

namespace surfplot {

namespace {

[[noreturn]] void RaiseNotUtf8() { throw std::runtime_error("a label's text is not UTF-8"); }

// Whether XML 1.0 lets a document hold the character.
bool XmlHolds(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
}

void AppendNumber(std::string& out, double value)
{
    char digits[32];
    // to_chars writes the shortest form that reads back as the same double, so 12.5 becomes
    // "12.5".
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void AppendHexByte(std::string& out, std::uint8_t byte)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // High nibble first: 200 (0xC8) becomes "c8".
    out += Hex[byte >> 4];
    out += Hex[byte & 0xF];
}

// The length in bytes of the UTF-8 character that starts the text, which is not empty; raises
// for one that is not UTF-8.
int CharacterLength(std::string_view utf8)
{
    const std::size_t length = Utf8CharacterLength(utf8);
    // A zero length is how a byte sequence that is not UTF-8 shows up, and it stops the text
    // there.
    if (length == 0) RaiseNotUtf8();
    return static_cast<int>(length);
}

// Appends one character, the first of `utf8`, escaped.
void AppendEscaped(std::string& out, std::string_view utf8, int length)
{
    const char32_t code = Utf8CodePoint(utf8, static_cast<std::size_t>(length));
    switch (code) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    case '\r': out += "&#13;"; break;  // as it is, a parser would read it as a line feed
    default:
        // Characters XML rejects, such as 0x1 or U+FFFE, become U+FFFD rather than invalidating
        // the document.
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
    // Every character is kept, turned into an entity or replaced by U+FFFD, so the result is never
    // shorter than the input.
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
        // A label with a non-finite origin has no place in the picture, so it is left out
        // entirely.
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
            // Each character's x is the origin plus the measured width of all the text before it.
            // For "AV" at x 10, 'A' sits at 10 and 'V' at 10 plus the width of "A". Measuring the
            // whole prefix keeps the engine's spacing between characters.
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
    // The last "</svg>" is the root's closing tag, so inserting there makes the elements the
    // root's final children.
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos) throw std::runtime_error("the SVG document has no end");
    svg.insert(end, elements);
    return svg;
}

}  // namespace surfplot
