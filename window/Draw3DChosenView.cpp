// The view window's views chosen by what they show: heights scaled to fit, the 2D Scale fitted.
#include "window/Draw3D.h"

#include <optional>

#include "view/ChosenView.h"

namespace surfplot {

void TDraw3D::ScaleHeightToFit()
{
    if (!turnable_ || drag_ != TDrag::None) return;
    const long double wanted = HeightScaleToFit(Picture.Grid);
    try {
        const TProjection scaled = ScaledHeights(Picture.Projection, wanted / heightFactor_);
        if (!ShowView(scaled, Picture.Window)) return;
    } catch (const std::exception&) {
        return;  // heights beyond the doubles: the view stays
    }
    heightFactor_ = wanted;
    if (ViewChanged) ViewChanged();
}

void TDraw3D::FitToWindow()
{
    if (!turnable_ || drag_ != TDrag::None) return;
    try {
        const std::optional<TWorldWindow> fitted =
            WindowFitting(Picture.Grid, Picture.Projection, View.Image.Width(), View.Image.Height());
        if (fitted) ShowFrame(Picture.Projection, *fitted);
    } catch (const std::exception&) {
        // a window beyond the doubles: the view stays
    }
}

bool TDraw3D::ShowStartView(const TProjection& projection, const TWorldWindow& window, long double heightFactor)
{
    if (!ShowView(projection, window)) return false;
    heightFactor_ = heightFactor;
    return true;
}

}  // namespace surfplot
