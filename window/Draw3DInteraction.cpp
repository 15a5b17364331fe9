// Turning, tilting, zooming and panning the view window's picture with the mouse and the keys.
// Every frame is the picture drawn again from its sampled surface, never evaluated.

#include "window/Draw3D.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "files/TextEngine.h"
#include "view/PictureAxes.h"
#include "view/ViewNavigation.h"
#include "window/ErrorBox.h"

namespace surfplot {

void TDraw3D::SetTurnable(bool turnable)
{
    turnable_ = turnable;
    drag_ = TDrag::None;
    UpdateCursor();
}

void TDraw3D::UpdateCursor()
{
    if (!turnable_) {
        unsetCursor();
        return;
    }
    setCursor(drag_ == TDrag::None ? Qt::OpenHandCursor : Qt::ClosedHandCursor);
}

bool TDraw3D::ShowView(const TViewSetting& setting)
{
    if (!turnable_) return false;
    try {
        DrawView(setting);
    } catch (const std::exception&) {
        // Nothing interrupts a drag: the frame is dropped and the last good one stays.
        return false;
    }
    return true;
}

void TDraw3D::DrawView(const TViewSetting& setting)
{
    const TViewSetting lastSetting = Picture.Setting;
    Picture.Setting = setting;
    bool barLeftOut = false;
    try {
        const TPictureSize size = WantedPictureSize();
        if (frame_.Image.Width() != size.Width || frame_.Image.Height() != size.Height) {
            frame_.SetImageSize(size.Width, size.Height);
        }
        renderer_.Draw(Picture, frame_);
        barLeftOut = DrawAxesOver(Picture, frame_, axesText_);
    } catch (const std::exception&) {
        Picture.Setting = lastSetting;
        throw;
    }
    std::swap(View, frame_);
    if (barLeftOut != barLeftOut_) {
        barLeftOut_ = barLeftOut;
        UpdateNote();
    }
    PlaceNote();
    repaint();
}

void TDraw3D::FinishSweep()
{
    SetTurnable(true);
    // The fields the Start read carry the box's heights, if any: Z measures from unscaled ones.
    heightFactor_ = boxScales_[2];
    // Resized, or clipped, while the sweep drew: the picture drawn again from its grid, at the
    // window's size and cut to the heights now set.
    const bool sizeKept = WantedPictureSize() == TPictureSize{View.Image.Width(), View.Image.Height()};
    if (!(sizeKept && Picture.Heights == sweptHeights_) && Redraw()) return;
    bool surfaceDrawn = true;
    try {
        renderer_.FinishSweptPicture(Picture, View);
    } catch (const std::exception&) {
        // Uncoloured, the raster is untouched: the plain picture stays, as a frame that faults
        // keeps the last good one. Coloured, the raster shows what was drawn before the fault.
        surfaceDrawn = false;
    }
    try {
        // The level curves over the sweep's picture, from its grid.
        if (surfaceDrawn) renderer_.DrawContours(Picture, View);
    } catch (const std::exception&) {
        // The curves drawn before the fault stay.
    }
    try {
        barLeftOut_ = DrawAxesOver(Picture, View, axesText_);
        UpdateNote();
    } catch (const std::exception&) {
        // Axes that cannot be laid out leave the surface as it stands.
    }
    repaint();
}

bool TDraw3D::DrawAxesOver(const TSurfacePicture& picture, TView3D& view, const TTextEngine* text)
{
    return picture.Axes.Show && text != nullptr && DrawPictureAxes(picture, view.Image, *text);
}

void TDraw3D::SetAxesShown(bool shown)
{
    if (shown && axesText_ == nullptr) {
        try {
            axesText_ = &LoadTextEngine();
        } catch (const TTextEngineError& failure) {
            ShowErrorBox(this, std::string("Cannot draw the axes: ") + failure.what());
            return;
        }
    }
    Picture.Axes.Show = shown;
    // Over the Start's 2D Scale the axes would run off the picture and through the title: the
    // view is fitted to them, as --axes without a 2D Scale option fits it.
    const bool startScale = startWindow_ && Picture.Setting.Window == *startWindow_;
    if (shown && startScale && FitToWindow()) return;
    Redraw();
}

void TDraw3D::SetContoursShown(bool shown)
{
    Picture.Contours = shown ? TContourOptions{.Count = WindowContourLevels, .Values = {}, .Base = false}
                             : TContourOptions{};
    Redraw();
}

bool TDraw3D::ShowFrame(const TViewSetting& setting)
{
    if (!ShowView(setting)) return false;
    if (ViewChanged) ViewChanged();
    return true;
}

std::optional<TTurnedView> TDraw3D::ViewBehind(const TProjection& projection) const
{
    for (const std::optional<TTurnedView>& known : {turnedView_, startView_}) {
        if (known && GivesProjection(*known, projection)) return known;
    }
    return TurnedViewOf(projection);
}

void TDraw3D::TurnBy(TTurnAngle turn, TTurnAngle tilt)
{
    try {
        const TProjection& shown = Picture.Setting.Projection;
        const TTurnedProjection turned = TurnAndTilt(shown, ViewBehind(shown), turn, tilt);
        if (ShowFrame({turned.Projection, Picture.Setting.Window})) turnedView_ = turned.View;
    } catch (const std::exception&) {
        // A view beyond the double range: the frame is dropped.
    }
}

void TDraw3D::SetColourByHeight(bool coloured)
{
    Picture.Colouring.Mode = coloured ? TColouringMode::Height : TColouringMode::Red;
    Redraw();
}

void TDraw3D::SetColourMap(TColourMapName map)
{
    Picture.Colouring.Map = map;
    if (UsesColourMap(Picture)) Redraw();
}

void TDraw3D::SetSurfaceFilled(bool filled)
{
    Picture.Surface.Kind = filled ? TSurfaceKind::Filled : TSurfaceKind::Wire;
    Redraw();
}

void TDraw3D::SetHiddenLinesRemoved(bool removed)
{
    Picture.HiddenLines = removed ? THiddenLines::Remove : THiddenLines::Show;
    Redraw();
}

QPoint TDraw3D::RasterPixelAt(QPoint windowPoint) const { return windowPoint - RasterCorner; }

void TDraw3D::mousePressEvent(QMouseEvent* event)
{
    if (!turnable_ || drag_ != TDrag::None) return;
    const bool pan = event->button() == Qt::MiddleButton ||
                     (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
    if (!pan && event->button() != Qt::LeftButton) return;
    drag_ = pan ? TDrag::Pan : TDrag::Turn;
    pressPoint_ = pointer_ = event->position().toPoint();
    settingAtPress_ = Picture.Setting;
    viewAtPress_ = pan ? std::nullopt : ViewBehind(settingAtPress_.Projection);
    UpdateCursor();
}

// Motion only notes where the pointer is; the frame comes once the events already waiting have
// been handled, so a burst of motion gives one frame, never a queue of stale ones.
void TDraw3D::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_ == TDrag::None) return;
    pointer_ = event->position().toPoint();
    if (framePending_) return;
    framePending_ = true;
    QMetaObject::invokeMethod(this, [this] { ShowDragFrame(); }, Qt::QueuedConnection);
}

void TDraw3D::mouseReleaseEvent(QMouseEvent* event)
{
    if (drag_ == TDrag::None) return;
    pointer_ = event->position().toPoint();
    ShowDragFrame();
    drag_ = TDrag::None;
    UpdateCursor();
}

void TDraw3D::ShowDragFrame()
{
    framePending_ = false;
    if (drag_ == TDrag::None || !turnable_) return;
    const QPoint offset = pointer_ - pressPoint_;
    const int width = View.Image.Width();
    const int height = View.Image.Height();
    try {
        if (drag_ == TDrag::Turn) {
            const TTurnedProjection turned = TurnAndTilt(settingAtPress_.Projection, viewAtPress_,
                                                         DragTurn(offset.x(), width), DragTilt(offset.y(), height));
            if (ShowFrame({turned.Projection, settingAtPress_.Window})) turnedView_ = turned.View;
        } else {
            const TWorldWindow& window = settingAtPress_.Window;
            ShowFrame({settingAtPress_.Projection, PanWindow(window, width, height, offset.x(), offset.y())});
        }
    } catch (const std::exception&) {
        // A view beyond the double range: the frame is dropped.
    }
}

void TDraw3D::ZoomAbout(QPoint rasterPixel, long double factor)
{
    try {
        const TWorldWindow& window = Picture.Setting.Window;
        const TPlanePoint fixed =
            WorldPointAt(window, View.Image.Width(), View.Image.Height(), rasterPixel.x(), rasterPixel.y());
        ShowFrame({Picture.Setting.Projection, ZoomWindowAbout(window, fixed, factor)});
    } catch (const std::exception&) {
    }
}

// Notches away from the user zoom in about the point under the pointer; a touchpad's partial
// deltas add up to whole notches.
void TDraw3D::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!turnable_ || drag_ != TDrag::None) return;
    wheelDelta_ += event->angleDelta().y();
    const int notches = wheelDelta_ / WheelNotchDelta;
    if (notches == 0) return;
    wheelDelta_ -= notches * WheelNotchDelta;
    ZoomAbout(RasterPixelAt(event->position().toPoint()), ZoomFactorForNotches(notches));
}

void TDraw3D::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Q ends the program as closing this window does.
    if (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    // A letter acts alone: with Ctrl, Alt, Shift or Meta it is left to others (Ctrl+Z is undo).
    const bool letter = event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    if (letter && (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QPoint centre(View.Image.Width() / 2, View.Image.Height() / 2);
    constexpr TTurnAngle none{};
    switch (event->key()) {
    case Qt::Key_H: SetHiddenLinesRemoved(Picture.HiddenLines != THiddenLines::Remove); return;
    case Qt::Key_A: SetAxesShown(!Picture.Axes.Show); return;
    case Qt::Key_F1: ShowKeys(); return;
    case Qt::Key_F2:
        if (ShowPanelRequested) ShowPanelRequested();
        return;
    default: break;
    }
    if (!turnable_ || drag_ != TDrag::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: TurnBy(-KeyStep, none); break;
    case Qt::Key_Right: TurnBy(KeyStep, none); break;
    // Up raises the eye, as a larger elevation of --view does; Down lowers it.
    case Qt::Key_Up: TurnBy(none, KeyStep); break;
    case Qt::Key_Down: TurnBy(none, -KeyStep); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomAbout(centre, WheelZoomFactor); break;
    case Qt::Key_Minus: ZoomAbout(centre, 1.0L / WheelZoomFactor); break;
    case Qt::Key_Home:
        if (ResetViewRequested) ResetViewRequested();
        break;
    case Qt::Key_Z: ScaleHeightToFit(); break;
    case Qt::Key_F: FitToWindow(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

}  // namespace surfplot
