// The view window's note: one line below the picture, on a strip of its own.
#include "window/Draw3D.h"

#include <QFont>
#include <QLabel>

#include <algorithm>

#include "view/PictureAxes.h"

namespace surfplot {

namespace {

constexpr int NoteFontPixels = 12;

// White on a dark strip that lets the picture show through: readable over white and over the
// red and blue lines alike.
constexpr const char* NoteStyle =
    "QLabel { background-color: rgba(32, 32, 32, 184); color: white; padding: 3px 6px; }";

}  // namespace

void TDraw3D::ShowNote(const std::string& note)
{
    sweepNote_ = note;
    UpdateNote();
    // A picture that follows the window makes room for the strip below it.
    if (followsWindow_) Redraw();
}

void TDraw3D::UpdateNote()
{
    std::string said = sweepNote_;
    if (barLeftOut_) said += (said.empty() ? "" : "; ") + std::string(ColourBarLeftOutNote);
    if (said.empty()) {
        if (note_ != nullptr) note_->hide();
        return;
    }
    if (note_ == nullptr) {
        note_ = new QLabel(this);
        note_->setObjectName(QStringLiteral("Note"));
        QFont font = note_->font();
        font.setPixelSize(NoteFontPixels);
        note_->setFont(font);
        note_->setStyleSheet(QString::fromLatin1(NoteStyle));
        // Dragging, the wheel and the context menu reach the picture under the strip.
        note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    note_->setText(QString::fromStdString(said));
    note_->show();
    PlaceNote();
}

void TDraw3D::HideNote()
{
    sweepNote_.clear();
    barLeftOut_ = false;
    if (note_ != nullptr) note_->hide();
}

std::string TDraw3D::NoteShown() const
{
    if (note_ == nullptr || note_->isHidden()) return {};
    return note_->text().toStdString();
}

int TDraw3D::NoteHeight() const
{
    return note_ == nullptr || note_->isHidden() ? 0 : note_->sizeHint().height();
}

void TDraw3D::PlaceNote()
{
    if (note_ == nullptr || note_->isHidden()) return;
    // The raster's last column and row are not shown (see RasterCorner).
    const QRect shown(RasterCorner, QSize(View.Image.Width() - 1, View.Image.Height() - 1));
    const int height = NoteHeight();
    const int bottom = shown.bottom() + 1 + height;
    if (!followsWindow_ && this->height() < bottom + 1) resize(width(), bottom + 1);
    note_->setGeometry(shown.left(), shown.bottom() + 1, std::min(shown.width(), width() - shown.left()), height);
}

}  // namespace surfplot
