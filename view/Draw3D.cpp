#include "view/Draw3D.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>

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

void TDraw3D::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::exit(0);
}

}  // namespace surfplot
