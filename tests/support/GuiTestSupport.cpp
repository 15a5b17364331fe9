#include "GuiTestSupport.h"

#include <QAbstractButton>
#include <QTest>

#include <unistd.h>

#include <filesystem>

#include "RunProgram.h"

namespace surfplot::testing_gui {

TBoxAnswerer::TBoxAnswerer(Qt::Key key)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        Boxes.push_back({box->windowTitle().toStdString(), box->icon(), box->text().toStdString(),
                         static_cast<int>(box->buttons().size())});
        QTest::keyClick(box, key);
    });
    timer_.start();
}

int DifferingPixels(const QImage& picture, const TRaster& raster)
{
    if (picture.width() != raster.Width() || picture.height() != raster.Height()) return -1;
    int differing = 0;
    for (int r = 0; r < raster.Height(); ++r) {
        for (int c = 0; c < raster.Width(); ++c) {
            const QRgb pixel = picture.pixel(c, r);
            const std::uint8_t* bytes = raster.Row(r) + 3 * c;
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

QImage RenderedPicture(const std::string& program, const TPanelTexts& fields)
{
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("surfplot-rendered-" + std::to_string(::getpid()) + ".png");
    fs::remove(file);
    std::vector<std::string> arguments{"--render", file.string()};
    for (int i = 0; i < PanelFieldCount; ++i) {
        arguments.push_back("--" + std::string(PanelFields[i].Option) + "=" + fields[static_cast<TPanelField>(i)]);
    }
    testing_process::RunProgram(program, arguments);
    QImage picture(QString::fromStdString(file.string()));
    fs::remove(file);
    return picture;
}

int PixelsOfColour(const TRaster& raster, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    int count = 0;
    for (int r = 0; r < raster.Height(); ++r) {
        for (int c = 0; c < raster.Width(); ++c) {
            const std::uint8_t* bytes = raster.Row(r) + 3 * c;
            count += bytes[0] == blue && bytes[1] == green && bytes[2] == red;
        }
    }
    return count;
}

}  // namespace surfplot::testing_gui
