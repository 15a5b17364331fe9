#pragma once
// The values that say how a surface lands on the picture: points of the surface, of the drawing
// plane, of the raster and of the picture's frame, the projection, the world window, the two
// together and the colours.

#include <algorithm>
#include <cstdint>

#include "surface/SurfacePoint.h"

namespace surfplot {

// A point of the drawing plane, in world units.
struct TPlanePoint {
    double U = 0.0;
    double V = 0.0;
};

// A pixel: column from the left, row from the top.
struct TPixelPoint {
    std::int32_t Column = 0;
    std::int32_t Row = 0;

    friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

// A rectangle of pixels, its edges included: empty when Left > Right or Top > Bottom.
struct TPixelBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = -1;
    std::int32_t Bottom = -1;

    bool Empty() const { return Left > Right || Top > Bottom; }
    std::int64_t Area() const { return Empty() ? 0 : std::int64_t{Right - Left + 1} * (Bottom - Top + 1); }
    // The rectangle with the two pixels at opposite corners.
    static TPixelBox Spanning(TPixelPoint p, TPixelPoint q)
    {
        return {std::min(p.Column, q.Column), std::min(p.Row, q.Row), std::max(p.Column, q.Column),
                std::max(p.Row, q.Row)};
    }

    // The smallest box that holds both.
    TPixelBox Joining(const TPixelBox& other) const
    {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }
    // The pixels in both boxes.
    TPixelBox Within(const TPixelBox& other) const
    {
        return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
    }

    friend bool operator==(const TPixelBox&, const TPixelBox&) = default;
};

// The parallel projection: the images in the drawing plane of the unit vectors of the x, y and z
// axes, i' = (ProjI1, ProjI2), j' = (ProjJ1, ProjJ2), k' = (ProjK1, ProjK2).
struct TProjection {
    double ProjI1 = 0.0;
    double ProjI2 = 0.0;
    double ProjJ1 = 0.0;
    double ProjJ2 = 0.0;
    double ProjK1 = 0.0;
    double ProjK2 = 0.0;

    friend bool operator==(const TProjection&, const TProjection&) = default;
};

// The rectangle of the drawing plane that the picture shows: left x, right x, bottom y, top y.
struct TWorldWindow {
    double WindowX1 = 0.0;
    double WindowX2 = 0.0;
    double WindowY1 = 0.0;
    double WindowY2 = 0.0;

    friend bool operator==(const TWorldWindow&, const TWorldWindow&) = default;
};

// How the surface is viewed: its projection onto the drawing plane and the part of the plane shown.
struct TViewSetting {
    TProjection Projection;
    TWorldWindow Window;

    friend bool operator==(const TViewSetting&, const TViewSetting&) = default;
};

// A drawing colour, named in the order red, green, blue; pixels hold it as blue, green, red.
struct TColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const TColor&, const TColor&) = default;
};

// Writes `colour` into the three bytes of one raster pixel, in the raster's order: blue, green, red.
inline void WritePixel(std::uint8_t* pixel, TColor colour)
{
    pixel[0] = colour.Blue;
    pixel[1] = colour.Green;
    pixel[2] = colour.Red;
}

inline constexpr TColor White{255, 255, 255};
// The colour of the surface's curves.
inline constexpr TColor SurfaceRed{255, 0, 0};
// The colour of text.
inline constexpr TColor Black{0, 0, 0};

// The picture every drawing makes unless another size is asked for: 600 x 500 pixels.
inline constexpr int PictureWidth = 600;
inline constexpr int PictureHeight = 500;

// A picture's size in pixels; 600 x 500 unless set.
struct TPictureSize {
    int Width = PictureWidth;
    int Height = PictureHeight;

    friend bool operator==(const TPictureSize&, const TPictureSize&) = default;
};

// The sizes a picture may be asked for: each side from 16 to 8192 pixels.
inline constexpr int SmallestPictureSide = 16;
inline constexpr int LargestPictureSide = 8192;

// A point of the picture's frame, one unit a pixel of the raster, with (0, 0) at the top left
// corner of the raster's first pixel: the centre of pixel (c, r) is (c + 0.5, r + 0.5).
struct TVectorPoint {
    double X = 0.0;
    double Y = 0.0;

    friend bool operator==(const TVectorPoint&, const TVectorPoint&) = default;
};

}  // namespace surfplot
