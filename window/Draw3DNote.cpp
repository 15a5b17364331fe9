// The view window's note: one line over the picture, on a strip of its own above the raster.
#include "window/Draw3D.h"

#include <QFont>
#include <QLabel>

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
    note_->setText(QString::fromStdString(note));
    PlaceNote();
    note_->show();
}

void TDraw3D::HideNote()
{
    if (note_ != nullptr) note_->hide();
}

std::string TDraw3D::NoteShown() const
{
    if (note_ == nullptr || note_->isHidden()) return {};
    return note_->text().toStdString();
}

void TDraw3D::PlaceNote()
{
    if (note_ == nullptr) return;
    // The raster's last column and row are not shown (see RasterCorner).
    const QRect shown = QRect(RasterCorner, QSize(View.Image.Width() - 1, View.Image.Height() - 1)) & rect();
    const int height = note_->sizeHint().height();
    note_->setGeometry(shown.left(), shown.bottom() + 1 - height, shown.width(), height);
}

}  // namespace surfplot
