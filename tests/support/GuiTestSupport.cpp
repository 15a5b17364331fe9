/*
 * Supports the window tests in two ways: answering modal message boxes while the code under test
 * waits in them, and comparing pictures pixel by pixel with rasters. The pictures are either
 * grabbed from the screen or rendered by a child run of the program's --render mode.
 */
#include "GuiTestSupport.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTest>

#include <unistd.h>

#include <filesystem>

#include "RunProgram.h"

namespace surfplot::testing_gui {

TBoxAnswerer::TBoxAnswerer(Qt::Key key, QWidget* watched)
{
    // The timer fires only while an event loop runs, such as the one a modal box runs while open,
    // so every 5 ms the lambda looks for the active box.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, key, watched] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // The watched window is grabbed before the key is pressed, so the picture shows it while
        // the box is still open.
        Boxes.push_back({box->windowTitle().toStdString(), box->icon(), box->text().toStdString(),
                         static_cast<int>(box->buttons().size()), box->informativeText().toStdString(),
                         watched == nullptr ? QImage() : OnScreen(watched)});
        QTest::keyClick(box, key);
    });
    timer_.start();
}

QImage OnScreen(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& picture, const TRaster& raster)
{
    if (picture.width() != raster.Width() || picture.height() != raster.Height()) return -1;
    int differing = 0;
    for (int r = 0; r < raster.Height(); ++r) {
        for (int c = 0; c < raster.Width(); ++c) {
            const QRgb pixel = picture.pixel(c, r);
            const std::uint8_t* bytes = raster.Row(r) + 3 * c;
            // Raster bytes run blue, green, red; a pixel counts once, however many of its three
            // channels differ.
            differing += qBlue(pixel) != bytes[0] || qGreen(pixel) != bytes[1] || qRed(pixel) != bytes[2];
        }
    }
    return differing;
}

int DifferingPixels(const TRaster& one, const TRaster& other)
{
    if (one.Width() != other.Width() || one.Height() != other.Height()) return -1;
    int differing = 0;
    for (int r = 0; r < one.Height(); ++r) {
        for (int c = 0; c < 3 * one.Width(); c += 3) {
            differing += std::equal(one.Row(r) + c, one.Row(r) + c + 3, other.Row(r) + c) ? 0 : 1;
        }
    }
    return differing;
}

QImage RenderedPicture(const std::string& program, const TPanelTexts& fields, const std::vector<std::string>& options)
{
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("surfplot-rendered-" + std::to_string(::getpid()) + ".png");
    // Removing the file first keeps one left by an earlier run from being read when this run
    // writes none; a missing file loads as a null QImage.
    fs::remove(file);
    std::vector<std::string> arguments{"--render", file.string()};
    for (int i = 0; i < PanelFieldCount; ++i) {
        arguments.push_back("--" + std::string(PanelFields[i].Option) + "=" + fields[static_cast<TPanelField>(i)]);
    }
    arguments.insert(arguments.end(), options.begin(), options.end());
    testing_process::RunProgram(program, arguments);
    QImage picture(QString::fromStdString(file.string()));
    fs::remove(file);
    return picture;
}

}  // namespace surfplot::testing_gui
