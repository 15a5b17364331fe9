#include "view/PictureAxes.h"

#include "numeric/FloatingPointFault.h"
#include "view/ColourBar.h"

namespace surfplot {

TAxesLayout PictureAxesLayout(const TSurfacePicture& picture, const TRaster& surface, const TTextEngine& text)
{
    if (!picture.Axes.Show) return {};
    return LayOutAxes(picture, surface, text, picture.Axes);
}

void DrawPictureAxes(const TSurfacePicture& picture, TRaster& raster, const TTextEngine& text)
{
    if (!picture.Axes.Show) return;
    const TAxesLayout layout = PictureAxesLayout(picture, raster, text);
    DrawAxes(layout, raster, text);
    if (const std::optional<TColourBar> bar = LayOutColourBar(picture, raster, layout.Labels, text)) {
        DrawColourBar(*bar, raster, text);
    }
}

TAxesLayout PictureAxesLayoutAt(const TSurfacePicture& picture, TPictureSize size, const TTextEngine& text)
{
    if (!picture.Axes.Show) return {};
    TView3D view;
    view.SetImageSize(size.Width, size.Height);
    TSurfaceRenderer renderer;
    try {
        renderer.Draw(picture, view);
    } catch (const TFloatingPointFault&) {
        // The surface as far as it was drawn, as the raster picture keeps it.
    }
    return PictureAxesLayout(picture, view.Image, text);
}

}  // namespace surfplot
