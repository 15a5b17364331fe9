#include "window/Draw3D.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QShortcut>

#include "window/ErrorBox.h"
#include "files/ImageFile.h"

namespace surfplot {

TDraw3D::TDraw3D(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("3-D View Window "));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TDraw3D::SavePictureAs);
    // The view window's own: Ctrl+C in a field of the panel still copies the field's text.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TDraw3D::CopyPicture);
}

QImage TDraw3D::RasterImage() const
{
    const TRaster& raster = View.Image;
    if (raster.Width() == 0 || raster.Height() == 0) return {};
    return QImage(raster.Row(0), raster.Width(), raster.Height(), raster.BytesPerRow(), QImage::Format_BGR888);
}

void TDraw3D::RepaintImage() { repaint(); }

void TDraw3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QImage image = RasterImage();
    if (image.isNull()) return;
    const QRect shown(0, 0, image.width() - 1, image.height() - 1);
    painter.drawImage(RasterCorner, image, shown);
}

void TDraw3D::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("Save Picture..."));
    save->setShortcut(QKeySequence::Save);
    QAction* copy = menu.addAction(QStringLiteral("Copy Picture"));
    copy->setShortcut(QKeySequence::Copy);
    menu.addSeparator();
    QAction* reset = menu.addAction(QStringLiteral("Reset View"));
    reset->setShortcut(Qt::Key_Home);
    reset->setEnabled(turnable_);
    QAction* hidden = menu.addAction(QStringLiteral("Hide Hidden Lines"));
    hidden->setShortcut(Qt::Key_H);
    hidden->setCheckable(true);
    hidden->setChecked(Picture.HiddenLines == THiddenLines::Remove);

    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == save) SavePictureAs();
    if (chosen == copy) CopyPicture();
    if (chosen == reset && ResetViewRequested) ResetViewRequested();
    if (chosen == hidden) SetHiddenLinesRemoved(hidden->isChecked());
}

void TDraw3D::CopyPicture() { QGuiApplication::clipboard()->setImage(RasterImage().copy()); }

void TDraw3D::SavePictureAs()
{
    QFileDialog dialog(this, QStringLiteral("Save Picture"), QStringLiteral("surfplot.png"),
                       QStringLiteral("PNG image (*.png);;PPM image (*.ppm);;SVG image (*.svg);;PDF document (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // A name typed without an extension gets the one of the chosen type: "SVG image (*.svg)".
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.section(QStringLiteral("*."), 1).chopped(1));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SavePicture(dialog.selectedFiles().constFirst());
}

bool TDraw3D::SavePicture(const QString& path)
{
    try {
        WritePicture(View.Image, Picture, path.toStdString());
        return true;
    } catch (const TImageFileError& failure) {
        ShowErrorBox(this, failure.what());
        return false;
    }
}

void TDraw3D::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::exit(0);
}

}  // namespace surfplot
