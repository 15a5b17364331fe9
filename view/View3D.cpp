#include "view/View3D.h"

#include <algorithm>

#include "view/DrawCurve.h"

namespace surfplot {

void TView3D::SetImageSize(int width, int height) { Image.Resize(width, height); }

void TView3D::FillImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (Image.Height() == 0) return;
    // The first row pixel by pixel; every other row is a copy of its pixels, which is many times
    // faster than three byte stores per pixel.
    std::uint8_t* const firstRow = Image.Row(0);
    std::uint8_t* pixel = firstRow;
    for (int c = 0; c < Image.Width(); ++c, pixel += 3) {
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
    }
    const std::size_t pixelBytes = 3 * static_cast<std::size_t>(Image.Width());
    for (int r = 1; r < Image.Height(); ++r) std::copy_n(firstRow, pixelBytes, Image.Row(r));
}

void TView3D::StartPicture(const TViewSetting& setting)
{
    FillImage(White.Red, White.Green, White.Blue);
    const TWorldWindow& window = setting.Window;
    SetWorldWindow(window.WindowX1, window.WindowX2, window.WindowY1, window.WindowY2);
    Projection = setting.Projection;
}

void TView3D::DrawSegment3D(const TSurfacePoint& a, const TSurfacePoint& b, std::uint8_t red, std::uint8_t green,
                            std::uint8_t blue)
{
    // Both ends are projected before either is mapped: the order decides which fault is raised.
    const TPlanePoint planeA = ProjectParallel(a);
    const TPlanePoint planeB = ProjectParallel(b);
    const TPixelPoint pixelA{WorldToColumn(planeA.U), WorldToRow(planeA.V)};
    const TPixelPoint pixelB{WorldToColumn(planeB.U), WorldToRow(planeB.V)};
    DrawLine(pixelA, pixelB, red, green, blue);
}

void TView3D::DrawPolyline3D(const TPolyline& points, std::uint16_t count, std::uint8_t red, std::uint8_t green,
                             std::uint8_t blue)
{
    // A count beyond the buffer stops at its end. A fault leaves the segments already drawn.
    const int used = std::min<int>(count, PolylineCapacity);
    DrawCurve(*this, used, [&points](int k) { return points[k]; }, [](int, TPlanePoint, TPixelPoint) {}, {red, green, blue});
}

}  // namespace surfplot
