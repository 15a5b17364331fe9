#pragma once
// Helpers of the window tests: answering modal boxes, comparing rasters with pictures.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "app/PanelFields.h"
#include "view/Raster.h"

namespace surfplot::testing_gui {

// A modal box as the test found it.
struct TSeenBox {
    std::string Title;
    QMessageBox::Icon Icon;
    std::string Text;
    int Buttons;
    std::string InformativeText;
    // What the watched window showed on the screen while the box was open.
    QImage WatchedOnScreen;
};

// While it lives, answers every modal message box that opens, pressing `key` (Enter or Esc),
// and records what the box showed. No box is ever left waiting.
class TBoxAnswerer {
public:
    explicit TBoxAnswerer(Qt::Key key = Qt::Key_Return, QWidget* watched = nullptr);
    std::vector<TSeenBox> Boxes;

private:
    QTimer timer_;
};

// The pixels of the window as the screen shows them: what it last painted, not what it would
// paint now.
QImage OnScreen(QWidget* window);

// The number of pixels in which a picture differs from the raster (-1: sizes differ).
int DifferingPixels(const QImage& picture, const TRaster& raster);
int DifferingPixels(const TRaster& one, const TRaster& other);

// The picture that `surfplot --render` writes for the fields; a null image when it refuses them
// before drawing and so writes no file.
QImage RenderedPicture(const std::string& program, const TPanelTexts& fields,
                       const std::vector<std::string>& options = {});

}  // namespace surfplot::testing_gui
