#pragma once
// The view window: shows the view's raster, one pixel in from its corner.

#include <QImage>
#include <QWidget>

#include "view/View3D.h"

namespace surfplot {

class TDraw3D : public QWidget {
public:
    explicit TDraw3D(QWidget* parent = nullptr);

    // The raster and the parameters the sweep, the evaluator and the drawing share. The window
    // holds the only copy and shows its pixels as they are.
    TView3D View;

    // Shows the pixels drawn so far, at once.
    void RepaintImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The view is the program's main window: closing it ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    // The raster's own rows seen as an image; nothing is copied.
    QImage RasterImage() const;
};

}  // namespace surfplot
