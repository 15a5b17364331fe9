#include "view/Axes.h"

#include <algorithm>

namespace surfplot {

double AxesLabelSize(TPictureSize size)
{
    const double scale = std::min(size.Width / 600.0, size.Height / 500.0);
    return std::max(8.0, 11.0 * scale);
}

// A first layout that only sets the title: the box, ticks and their labels come next.
TAxesLayout LayOutAxes(const TSurfacePicture& /*picture*/, const TRaster& surface, const TTextEngine& text,
                       const TAxesOptions& options)
{
    TAxesLayout layout;
    if (!options.Show || options.Title.empty()) return layout;
    const double size = AxesLabelSize({surface.Width(), surface.Height()});
    const TLabelBox box = text.Measure(options.Title, size);
    const double left = std::max(0.0, (surface.Width() - box.Width) / 2.0);
    layout.Labels.push_back({options.Title, size, {left, 4.0 + box.Ascent}, Black});
    return layout;
}

void DrawAxes(const TAxesLayout& layout, TRaster& raster, const TTextEngine& text)
{
    for (const TPlacedLabel& label : layout.Labels) text.DrawOnRaster(raster, label);
}

}  // namespace surfplot
