#pragma once
// Axes of a surface picture: the box around the surface, ticks and numeric labels on three of its
// edges, the names of the axes and a title. Laid out from the picture and the surface's lines on
// the raster, so that no label covers a line; drawn under the surface's lines.

#include <string>
#include <vector>

#include "view/Raster.h"
#include "view/TextLabels.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// Defined in view/SurfacePicture.h, which holds TAxesOptions and so is included at the end.
struct TSurfacePicture;

// Whether a picture has axes, and its title.
struct TAxesOptions {
    bool Show = false;
    // Set above the picture; none when empty.
    std::string Title;

    friend bool operator==(const TAxesOptions&, const TAxesOptions&) = default;
};

// The colour of the box and the ticks.
inline constexpr TColor AxesGrey{64, 64, 64};

// A seen piece of a box edge or of a tick, in the picture's frame.
struct TAxesLine {
    TVectorPoint From;
    TVectorPoint To;
};

// What the axes add to a picture: lines in AxesGrey and labels (ticks, names, title) in Black.
struct TAxesLayout {
    std::vector<TAxesLine> Lines;
    std::vector<TPlacedLabel> Labels;
};

// The size of every label of a picture of `size`: 11 units at 600 x 500, scaled by the smaller of
// width / 600 and height / 500, never under 8.
double AxesLabelSize(TPictureSize size);

// The axes of `picture`, whose surface lines `surface` holds as TSurfaceRenderer::Draw drew them
// (its size is the picture's). Labels are measured with `text`, whose failure propagates. See
// docs/axes.md for how the edges, the ticks and the places of the labels are chosen.
TAxesLayout LayOutAxes(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text,
                       const TAxesOptions& options);

// What the layout chose for one axis that carries ticks: the edge (in the picture's frame, from
// the axis's low end to its high end), every tick's value and the texts of the ticks that got a
// label. For tests and tools that check a layout.
struct TAxisTicks {
    int Axis = 0;
    TVectorPoint EdgeFrom;
    TVectorPoint EdgeTo;
    std::vector<double> Values;
    std::vector<std::string> LabelledTexts;
};

// LayOutAxes that also says, in `chosen`, what it chose for each axis that carries ticks.
TAxesLayout LayOutAxes(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text,
                       const TAxesOptions& options, std::vector<TAxisTicks>& chosen);

// Draws the layout onto the raster that holds the surface: the lines in AxesGrey only over white
// pixels, so the surface's lines stay over them, then the labels with `text`.
void DrawAxes(const TAxesLayout& layout, TRaster& raster, const TTextEngine& text);

}  // namespace surfplot

#include "view/SurfacePicture.h"
