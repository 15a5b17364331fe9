#pragma once
// Labels measured and drawn by cairo in DejaVu Sans, read by FreeType from its font file: the
// text engine behind view/TextLabels.h. Only the vector module links this, so that nothing else
// loads cairo or FreeType.

#include <cairo.h>

#include <memory>
#include <string_view>
#include <vector>

#include "view/TextLabels.h"

namespace surfplot {

// The font every label is set in: Debian's fonts-dejavu-core puts it here. One fixed file, so
// that the same label gives the same pixels wherever the program runs.
inline constexpr std::string_view LabelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The engine, drawing onto rasters with grey-scale anti-aliasing and no hinting, so that sizes
// scale linearly. Raises std::runtime_error, naming the file, when the font cannot be read.
std::unique_ptr<TTextEngine> MakeCairoTextEngine();

// Draws the labels onto `context` as text (on a PDF surface: text a reader can select and copy),
// laid out as MakeCairoTextEngine() measures them. Raises std::runtime_error as it does.
void ShowLabels(cairo_t* context, const std::vector<TPlacedLabel>& labels);

}  // namespace surfplot
