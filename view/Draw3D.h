#pragma once
// The view window: shows the view's raster, one pixel in from its corner.

#include <QImage>
#include <QWidget>

#include "view/SurfacePicture.h"
#include "view/View3D.h"

namespace surfplot {

class TDraw3D : public QWidget {
public:
    explicit TDraw3D(QWidget* parent = nullptr);

    // The raster, its mapping and projection. The window holds the only copy and shows its pixels
    // as they are.
    TView3D View;
    // The sampled surface the raster shows, with the projection and window it was drawn with:
    // enough to draw it again, or into a vector file, without evaluating.
    TSurfacePicture Picture;

    // Shows the pixels drawn so far, at once.
    void RepaintImage();

    // Asks for a file name and saves the whole picture there (Ctrl+S, or "Save Picture..." on the
    // window's context menu).
    void SavePictureAs();
    // Writes the whole picture to the file by its extension: the raster as PNG or PPM, or Picture
    // drawn as SVG or PDF. A failure is shown in the error box, naming the file, and changes
    // nothing. True when the file was written.
    bool SavePicture(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The view is the program's main window: closing it ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    // The raster's own rows seen as an image; nothing is copied.
    QImage RasterImage() const;
};

}  // namespace surfplot
