// The view window's views chosen by what they show: heights scaled to fit, the 2D Scale fitted.
#include "window/Draw3D.h"

#include <optional>

#include "view/AxesFitting.h"
#include "view/ChosenView.h"
#include "view/PictureAxes.h"

namespace surfplot {

void TDraw3D::ScaleHeightToFit()
{
    if (!turnable_ || drag_ != TDrag::None || boxAspect_) return;
    const long double wanted = HeightScaleToFit(Picture.Grid, Picture.Heights);
    // The view the heights are scaled in, its z scale scaled alike: turning keeps the new scale.
    std::optional<TTurnedView> view = ViewBehind(Picture.Setting.Projection);
    try {
        const TViewSetting scaled{ScaledHeights(Picture.Setting.Projection, wanted / heightFactor_), Picture.Setting.Window};
        if (view) view->AxisScales[2] *= wanted / heightFactor_;
        if (!ShowView(scaled)) return;
    } catch (const std::exception&) {
        return;  // heights beyond the doubles: the view stays
    }
    heightFactor_ = wanted;
    if (view) turnedView_ = view;
    if (ViewChanged) ViewChanged();
}

bool TDraw3D::FitToWindow()
{
    if (!turnable_ || drag_ != TDrag::None) return false;
    try {
        const TPictureSize size{View.Image.Width(), View.Image.Height()};
        const std::optional<TWorldWindow> fitted =
            Picture.Axes.Show && axesText_ != nullptr
                ? WindowFittingWithAxes(Picture, size, *axesText_, ColourBarRoom(Picture, size, *axesText_))
                : WindowFitting(Picture.Grid, Picture.Setting.Projection, size.Width, size.Height, Picture.Heights);
        return fitted && ShowFrame({Picture.Setting.Projection, *fitted});
    } catch (const std::exception&) {
        return false;  // a window beyond the doubles: the view stays
    }
}

void TDraw3D::ShowChosenStartView(const TViewSetting& setting, long double heightFactor,
                                  const std::optional<TTurnedView>& view)
{
    if (!turnable_) return;
    DrawView(setting);
    KeepStartView(setting, heightFactor, view);
}

void TDraw3D::SetBoxAspect(bool on)
{
    boxAspect_ = on;
    if (turnable_ && drag_ == TDrag::None) ShowBoxAspect();
}

bool TDraw3D::ShowBoxAspect()
{
    const TAxisScales wanted = boxAspect_ ? BoxAspectScales(Picture.Grid, Picture.Heights) : UnitAxisScales;
    const TAxisScales relative = ScalesRelativeTo(wanted, boxScales_);
    if (relative == UnitAxisScales) return false;
    // The view the axes are scaled in, its scales scaled alike: turning keeps the new ones.
    std::optional<TTurnedView> view = ViewBehind(Picture.Setting.Projection);
    try {
        if (view) {
            for (int axis = 0; axis < 3; ++axis) view->AxisScales[axis] *= relative[axis];
        }
        const TProjection scaled = view ? ProjectionOf(*view) : ScaledAxes(Picture.Setting.Projection, relative);
        if (!ShowView({scaled, Picture.Setting.Window})) return false;
    } catch (const std::exception&) {
        return false;  // scales beyond the doubles: the view stays
    }
    boxScales_ = wanted;
    heightFactor_ *= relative[2];
    if (view) turnedView_ = view;
    if (ViewChanged) ViewChanged();
    return true;
}

void TDraw3D::KnowBoxAspect(const TAxisScales& scales)
{
    boxAspect_ = true;
    startBoxScales_ = scales;
}

bool TDraw3D::ShowBoxAspectOfStart()
{
    if (!boxAspect_ || !turnable_ || !ShowBoxAspect()) return false;
    startBoxScales_ = boxScales_;
    startView_ = turnedView_;
    return true;
}

bool TDraw3D::ShowStartView(const TViewSetting& setting, long double heightFactor,
                            const std::optional<TTurnedView>& view)
{
    if (!ShowView(setting)) return false;
    KeepStartView(setting, heightFactor, view);
    return true;
}

void TDraw3D::KeepStartView(const TViewSetting& setting, long double heightFactor, const std::optional<TTurnedView>& view)
{
    heightFactor_ = heightFactor;
    boxScales_ = startBoxScales_;
    startWindow_ = setting.Window;
    if (view) startView_ = turnedView_ = view;
}

}  // namespace surfplot
