#include "view/Draw3D.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QShortcut>

#include "app/PictureFile.h"
#include "view/ErrorBox.h"
#include "view/ImageFile.h"

namespace surfplot {

namespace {

// The raster sits one pixel right of and below the corner of the panel that holds it, and the
// panel is as large as the raster: its last column and last row fall outside and are not shown.
constexpr QPoint RasterCorner(1, 1);

}  // namespace

TDraw3D::TDraw3D(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("3-D View Window "));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TDraw3D::SavePictureAs);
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
    if (menu.exec(event->globalPos()) == save) SavePictureAs();
}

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
        WritePictureFile(View.Image, Picture, path.toStdString());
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
