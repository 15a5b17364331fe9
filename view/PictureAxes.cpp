/*
 * Lays out and draws a picture's axes and colour bar on a raster that already holds the surface.
 * The axes are laid out first, against the surface's pixels. The colour bar is then laid out on
 * the raster with the axes drawn, keeping clear of the axis labels, so this order must hold. The
 * "At" functions render the surface afresh at a given size to get the same layout without a
 * caller's raster. ColourBarRoom measures the bar on a blank picture.
 */
#include "view/PictureAxes.h"

#include <algorithm>
#include <cstdint>

#include "numeric/FloatingPointFault.h"
#include "view/ColourBar.h"

namespace surfplot {

TAxesLayout PictureAxesLayout(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text)
{
    if (!picture.Axes.Show) return {};
    return LayOutAxes(picture, surface, text, picture.Axes);
}

// Returns true only when a colour bar is wanted but no place holds it; false when the axes are
// hidden or the bar was drawn.
bool DrawPictureAxes(const TSurfacePicture& picture, TRaster& raster, const TTextEngine& text)
{
    if (!picture.Axes.Show) return false;
    const TAxesLayout layout = PictureAxesLayout(picture, raster, text);
    DrawAxes(layout, raster, text);
    if (const std::optional<TColourBar> bar = LayOutColourBar(picture, raster, layout.Labels, text)) {
        DrawColourBar(*bar, raster, text);
        return false;
    }
    return ShowsColourBar(picture);
}

int ColourBarRoom(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text)
{
    if (!ShowsColourBar(picture)) return 0;
    TRaster blank;
    blank.Resize(size.Width, size.Height);
    // All white, so no pixel counts as surface and only the size and text decide where the bar
    // goes.
    for (int row = 0; row < size.Height; ++row) std::fill_n(blank.Row(row), 3 * size.Width, std::uint8_t{255});
    const std::optional<TColourBar> bar = LayOutColourBar(picture, blank, {}, text);
    if (!bar) return 0;  // not even an empty picture holds it
    // The columns from the bar's left edge, less its clearance, to the picture's right edge; for
    // example, a width of 800 with the bar at 700 and a clearance of 10 gives 110.
    return std::max(0, size.Width - (bar->Left - ColourBarClearance));
}

namespace {

// The picture's surface on a raster of `size`, as far as a fault lets it be drawn, as the raster
// picture keeps it.
TView3D SurfaceDrawnAt(const TSurfacePicture& picture, TPictureSize size)
{
    TView3D view;
    view.SetImageSize(size.Width, size.Height);
    TSurfaceRenderer renderer;
    try {
        // A fault ends drawing early; what was drawn by then stays in the view's image.
        renderer.Draw(picture, view);
    } catch (const TFloatingPointFault&) {
    }
    return view;
}

}  // namespace

TAxesLayout PictureAxesLayoutAt(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text)
{
    if (!picture.Axes.Show) return {};
    return PictureAxesLayout(picture, SurfaceDrawnAt(picture, size).Image, text);
}

TPictureAnnotations PictureAnnotationsAt(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text)
{
    if (!picture.Axes.Show) return {};
    TView3D view = SurfaceDrawnAt(picture, size);
    TPictureAnnotations annotations{PictureAxesLayout(picture, view.Image, text), std::nullopt};
    // The axes are drawn before the bar is laid out, as in DrawPictureAxes, so both give the bar
    // the same place.
    DrawAxes(annotations.Axes, view.Image, text);
    annotations.Bar = LayOutColourBar(picture, view.Image, annotations.Axes.Labels, text);
    return annotations;
}

}  // namespace surfplot
