#pragma once
// The view: the raster the surface is drawn into, the projection onto the drawing plane and the
// mapping of the drawing plane to pixels. Plain C++; the window only shows it.

#include <array>
#include <cstdint>

#include "numeric/Extended.h"
#include "surface/SurfaceGrid.h"
#include "view/PixelMapping.h"
#include "view/Raster.h"
#include "view/ViewGeometry.h"

namespace surfplot {

using TPolyline = std::array<TSurfacePoint, PolylineCapacity>;

// The parallel projection of a surface point onto the drawing plane: x i' + y j' + z k', each sum
// formed in extended precision and stored as a double. A sum beyond the double range raises the
// overflow fault. Inline: called, it returned the point through memory in a way that stalled the
// caller's first read of it, on every point.
inline TPlanePoint ProjectParallel(const TProjection& projection, const TSurfacePoint& point)
{
    const TProjection& p = projection;
    const long double u = static_cast<long double>(p.ProjI1) * point.X + static_cast<long double>(p.ProjJ1) * point.Y +
                          static_cast<long double>(p.ProjK1) * point.Z;
    const long double v = static_cast<long double>(p.ProjI2) * point.X + static_cast<long double>(p.ProjJ2) * point.Y +
                          static_cast<long double>(p.ProjK2) * point.Z;
    TPlanePoint plane;
    plane.U = StoreReal(u);
    plane.V = StoreReal(v);
    return plane;
}

// The same projection where a point's place need not be drawn, only compared or bounded: a sum
// beyond the double range is infinite, and NaN stays NaN, without a fault.
inline TPlanePoint ProjectParallelWithoutFault(const TProjection& p, const TSurfacePoint& point)
{
    const long double u = static_cast<long double>(p.ProjI1) * point.X + static_cast<long double>(p.ProjJ1) * point.Y +
                          static_cast<long double>(p.ProjK1) * point.Z;
    const long double v = static_cast<long double>(p.ProjI2) * point.X + static_cast<long double>(p.ProjJ2) * point.Y +
                          static_cast<long double>(p.ProjK2) * point.Z;
    return {static_cast<double>(u), static_cast<double>(v)};
}

class TView3D {
public:
    // The raster shown by the view window.
    TRaster Image;
    // How surface points land on the drawing plane.
    TProjection Projection;

    // Gives the raster the size width x height, every byte 0 until filled.
    void SetImageSize(int width, int height);
    // Sets every pixel to one colour.
    void FillImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Maps world x1 to the raster's left edge, x2 to its right edge, y1 to its bottom and y2 to its
    // top (PixelMappingOf). A fault leaves the previous mapping as it was.
    void SetWorldWindow(double x1, double x2, double y1, double y2);
    // Clears the raster white, sets the setting's world window, then its projection: a fault in the
    // window leaves the projection as it was.
    void StartPicture(const TViewSetting& setting);
    // The pixel mapping set by SetWorldWindow.
    const TPixelMapping& Mapping() const { return mapping_; }

    // The pixel column of world x and the pixel row of world y (TPixelMapping::Column and Row).
    std::int32_t WorldToColumn(double x) const;
    std::int32_t WorldToRow(double y) const;
    // The same before rounding: whole values fall on pixel centres.
    long double UnroundedColumn(double x) const { return mapping_.UnroundedColumn(x); }
    long double UnroundedRow(double y) const { return mapping_.UnroundedRow(y); }
    // The pixel of a point of the drawing plane: its column, then its row.
    TPixelPoint PixelOf(TPlanePoint point) const { return {WorldToColumn(point.U), WorldToRow(point.V)}; }

    // The parallel projection of a surface point with the view's projection.
    TPlanePoint ProjectParallel(const TSurfacePoint& point) const { return surfplot::ProjectParallel(Projection, point); }
    // Sets the pixels of the raster line from p to q. A segment with an end outside the raster
    // is left out whole: nothing is clipped.
    void DrawLine(TPixelPoint p, TPixelPoint q, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void DrawLine(TPixelPoint p, TPixelPoint q, TColor colour) { DrawLine(p, q, colour.Red, colour.Green, colour.Blue); }
    // Projects, maps and draws the segment from a to b.
    void DrawSegment3D(const TSurfacePoint& a, const TSurfacePoint& b, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue);
    // Draws the first `count` points as one connected line: count - 1 segments.
    void DrawPolyline3D(const TPolyline& points, std::uint16_t count, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue);

private:
    TPixelMapping mapping_;
};

}  // namespace surfplot
