#pragma once
// The labels of an SVG picture as text elements, so that a viewer can select, copy and search
// them: cairo's SVG surface writes text as glyph outlines only.

#include <string>
#include <string_view>
#include <vector>

#include "view/TextLabels.h"

namespace surfplot {

// One <text> element per label: DejaVu Sans at the label's size, on its baseline, in its colour,
// its text escaped for XML. Each character is a <tspan> of its own, placed where `engine` puts it
// (the advance of the text before it from the origin): a viewer would otherwise shape the text
// anew, kerning pairs such as "AV" that the engine sets apart, and draw it narrower than the
// raster has it. The element's text stays the label's, for selecting and searching. Raises
// std::runtime_error for a text that is not UTF-8.
std::string SvgTextElements(const std::vector<TPlacedLabel>& labels, const TTextEngine& engine);

// The label's text escaped for XML character data: & < > " ' as entities, a carriage return as
// "&#13;" (which a parser keeps), the characters XML cannot hold (controls other than tab, line
// feed and carriage return) as U+FFFD, everything else as its UTF-8. Raises std::runtime_error
// for a text that is not UTF-8.
std::string XmlEscapedText(std::string_view utf8);

// The SVG document with `elements` placed last inside its root element, so that they are drawn
// over everything else. Raises std::runtime_error when the document has no closing root tag.
std::string WithElementsLast(std::string svg, std::string_view elements);

}  // namespace surfplot
