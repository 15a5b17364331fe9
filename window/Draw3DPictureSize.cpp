// The view window's picture size: 600 x 500 unless the picture follows the window's client size.
#include "window/Draw3D.h"

#include <QResizeEvent>

#include <algorithm>

namespace surfplot {

namespace {

int PictureSideWithin(int side) { return std::clamp(side, SmallestPictureSide, LargestPictureSide); }

}  // namespace

TPictureSize TDraw3D::WantedPictureSize() const
{
    if (!followsWindow_) return {View.Image.Width(), View.Image.Height()};
    // The note's strip lies below the picture.
    return {PictureSideWithin(width()), PictureSideWithin(height() - NoteHeight())};
}

void TDraw3D::SetPictureFollowsWindow(bool follows)
{
    followsWindow_ = follows;
    if (follows) Redraw();
}

void TDraw3D::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (followsWindow_) Redraw();
    PlaceNote();
}

void TDraw3D::StartSweep()
{
    SetTurnable(false);
    HideNote();  // it spoke of the picture the sweep replaces
    // The view the Start draws, where the window knows it: Home comes back to it exactly.
    startView_ = ViewBehind(Picture.Setting.Projection);
    sweptHeights_ = Picture.Heights;
    // The fields it reads carry the box scales of the picture shown.
    startBoxScales_ = boxScales_;
    startWindow_ = Picture.Setting.Window;
    const TPictureSize size = WantedPictureSize();
    if (View.Image.Width() != size.Width || View.Image.Height() != size.Height) View.SetImageSize(size.Width, size.Height);
}

}  // namespace surfplot
