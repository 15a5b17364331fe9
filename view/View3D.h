#pragma once
// The view: the raster the surface is drawn into, and the parameters through which the sweep,
// the evaluator and the drawing meet. Plain C++; the window only shows it.

#include <array>
#include <cstdint>

#include "view/Raster.h"

namespace surfplot {

// One point of the surface: the grid point and the formula's value there.
struct TSurfacePoint {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

inline constexpr int PolylineCapacity = 801;
using TPolyline = std::array<TSurfacePoint, PolylineCapacity>;

// A pixel: column from the left, row from the top.
struct TPixelPoint {
    std::int32_t Column = 0;
    std::int32_t Row = 0;
};

// A point of the drawing plane, in world units.
struct TPlanePoint {
    double U = 0.0;
    double V = 0.0;
};

class TView3D {
public:
    // The raster shown by the view window.
    TRaster Image;

    // The drawing colour.
    std::uint8_t ColorRed = 0;
    std::uint8_t ColorGreen = 0;
    std::uint8_t ColorBlue = 0;
    // The pixel mapping, computed by SetWorldWindow.
    double ScaleX = 0.0;
    double ScaleY = 0.0;
    double OffsetX = 0.0;
    double OffsetY = 0.0;
    // The images of the unit vectors: i' = (ProjI1, ProjI2), j' = (ProjJ1, ProjJ2), k' = (ProjK1, ProjK2).
    double ProjI1 = 0.0;
    double ProjI2 = 0.0;
    double ProjJ1 = 0.0;
    double ProjJ2 = 0.0;
    double ProjK1 = 0.0;
    double ProjK2 = 0.0;
    // The world window of the drawing plane: left x, right x, bottom y, top y.
    double WindowX1 = 0.0;
    double WindowX2 = 0.0;
    double WindowY1 = 0.0;
    double WindowY2 = 0.0;
    // The sweep's current grid point: the formula's x and y.
    double CurrentX = 0.0;
    double CurrentY = 0.0;
    // The formula letters K, N, R, S, T, Z read these; nothing ever sets them.
    double ParamZ = 0.0;
    double StepX = 0.0;
    double StepY = 0.0;
    double ParamK = 0.0;
    double ParamT = 0.0;
    double ParamR = 0.0;
    double ParamS = 0.0;
    double ParamN = 0.0;
    // The points of the curve being built.
    TPolyline PolylineBuffer{};

    // Gives the raster the size width x height; its pixels are undefined until filled.
    void SetImageSize(int width, int height);
    // Sets every pixel to one colour.
    void FillImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Maps world x1 to the raster's left edge, x2 to its right edge, y1 to its bottom and y2 to its
    // top. Equal edges raise the division-by-zero fault; a scale beyond the double range, overflow.
    void SetWorldWindow(double x1, double x2, double y1, double y2);
    // The pixel column of world x and the pixel row of world y, to the nearest integer (halves to
    // even). A pixel coordinate outside the 32-bit range raises the invalid-operation fault.
    std::int32_t WorldToColumn(double x) const;
    std::int32_t WorldToRow(double y) const;

    // The parallel projection of a surface point onto the drawing plane.
    TPlanePoint ProjectParallel(const TSurfacePoint& point) const;
    // Sets the pixels of the raster line from p to q. A segment with an end outside the raster
    // is left out whole: nothing is clipped.
    void DrawLine(TPixelPoint p, TPixelPoint q, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Projects, maps and draws the segment from a to b.
    void DrawSegment3D(const TSurfacePoint& a, const TSurfacePoint& b, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue);
    // Draws the first `count` points as one connected line: count - 1 segments.
    void DrawPolyline3D(const TPolyline& points, std::uint16_t count, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue);
};

}  // namespace surfplot
