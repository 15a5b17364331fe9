// The view window on Qt's offscreen platform: what of the raster it shows, and where.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "view/Draw3D.h"

using namespace surfplot;

namespace {

// Each test starts from a 600 x 500 window over a 600 x 500 raster filled red, so a white pixel in
// a grab is window area that the raster does not cover.
class Draw3D : public testing::Test {
protected:
    void SetUp() override
    {
        view_.resize(600, 500);
        // The raster's size is set on its own, apart from the window's; the resize test relies on
        // the two staying apart.
        view_.View.SetImageSize(600, 500);
        view_.View.FillImage(255, 0, 0);
        view_.show();
    }

    // The window's client area as it is painted.
    QImage Shown() { return view_.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TDraw3D view_;
};

TEST_F(Draw3D, ShowsTheRasterOnePixelInWithoutItsLastColumnAndRow)
{
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(600, 500));
    const struct {
        QPoint Pixel;
        QRgb Colour;
    } rows[] = {
        {{0, 0}, qRgb(255, 255, 255)},   {{0, 250}, qRgb(255, 255, 255)}, {{300, 0}, qRgb(255, 255, 255)},
        {{1, 1}, qRgb(255, 0, 0)},       {{599, 499}, qRgb(255, 0, 0)},  {{599, 1}, qRgb(255, 0, 0)},
        {{1, 499}, qRgb(255, 0, 0)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(shown.pixel(row.Pixel), row.Colour) << row.Pixel.x() << ", " << row.Pixel.y();
    }
}

TEST_F(Draw3D, ShowsTheRastersOwnBytesAfterARepaint)
{
    // Row(10) + 3 * 20 is raster pixel (20, 10), shown one pixel in at window pixel (21, 11); its
    // bytes are stored blue, green, red, so they read back as qRgb(3, 2, 1).
    std::uint8_t* pixel = view_.View.Image.Row(10) + 3 * 20;
    pixel[0] = 1;  // blue
    pixel[1] = 2;  // green
    pixel[2] = 3;  // red
    view_.RepaintImage();
    EXPECT_EQ(Shown().pixel(21, 11), qRgb(3, 2, 1));
}

TEST_F(Draw3D, ResizingLeavesTheRasterAsItIs)
{
    view_.resize(900, 700);
    EXPECT_EQ(view_.View.Image.Width(), 600);
    EXPECT_EQ(view_.View.Image.Height(), 500);
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(900, 700));
    // However large the window, columns 0 to 598 and rows 0 to 498 are all that is shown.
    EXPECT_EQ(shown.pixel(599, 499), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(600, 250), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(300, 500), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(899, 699), qRgb(255, 255, 255));
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The platform is set only when none is given in the environment, and it must be set before
    // QApplication is built, which the widgets made in SetUp need.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
