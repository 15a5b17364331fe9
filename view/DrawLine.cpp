// Raster lines: Bresenham's algorithm with integer steps only, writing straight into the rows.

#include "view/View3D.h"

#include <cstdint>
#include <utility>

namespace surfplot {

namespace {

// Sets the pixels of a line that starts at (C0, R0), the left end, in the raster's byte order.
// Each case steps away from the start, which the caller sets. Coordinates are 64-bit so that
// no difference or error term can overflow.
struct TLinePlotter {
    TRaster& Image;
    std::uint8_t Blue;
    std::uint8_t Green;
    std::uint8_t Red;
    std::int64_t C0;
    std::int64_t R0;

    std::uint8_t* RowAt(std::int64_t r) const { return Image.Row(static_cast<int>(r)); }

    void Set(std::uint8_t* row, std::int64_t c) const
    {
        std::uint8_t* pixel = row + 3 * c;
        pixel[0] = Blue;
        pixel[1] = Green;
        pixel[2] = Red;
    }

    // `count` pixels straight up or down (rowStep -1 or +1).
    void Vertical(std::int64_t rowStep, std::int64_t count) const
    {
        for (std::int64_t k = 1; k <= count; ++k) Set(RowAt(R0 + rowStep * k), C0);
    }

    // `count` pixels to the right, all in the start's row.
    void Horizontal(std::int64_t count) const
    {
        std::uint8_t* row = RowAt(R0);
        for (std::int64_t k = 1; k <= count; ++k) Set(row, C0 + k);
    }

    // `count` pixels one column right and one row up or down each.
    void Diagonal(std::int64_t rowStep, std::int64_t count) const
    {
        for (std::int64_t k = 1; k <= count; ++k) Set(RowAt(R0 + rowStep * k), C0 + k);
    }

    // One pixel per row; the column moves right when the line has gone more than half a pixel
    // past the current one. Before step k, having moved m columns, e = 2*k*minor - (2*m + 1)*major.
    void Steep(std::int64_t rowStep, std::int64_t major, std::int64_t minor) const
    {
        std::int64_t c = C0;
        std::int64_t e = 2 * minor - major;
        for (std::int64_t k = 1; k <= major; ++k) {
            if (e > 0) {
                ++c;
                e += 2 * (minor - major);
            } else {
                e += 2 * minor;
            }
            Set(RowAt(R0 + rowStep * k), c);
        }
    }

    // One pixel per column, the row moving up or down by the same rule; a row's address is
    // fetched only when the line enters it.
    void Shallow(std::int64_t rowStep, std::int64_t major, std::int64_t minor) const
    {
        std::int64_t r = R0;
        std::uint8_t* row = RowAt(r);
        std::int64_t e = 2 * minor - major;
        for (std::int64_t k = 1; k <= major; ++k) {
            if (e > 0) {
                r += rowStep;
                row = RowAt(r);
                e += 2 * (minor - major);
            } else {
                e += 2 * minor;
            }
            Set(row, C0 + k);
        }
    }
};

bool IsInside(const TRaster& image, TPixelPoint p)
{
    return p.Column >= 0 && p.Column < image.Width() && p.Row >= 0 && p.Row < image.Height();
}

}  // namespace

void TView3D::DrawLine(TPixelPoint p, TPixelPoint q, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (!IsInside(Image, p) || !IsInside(Image, q)) return;  // never clipped: all or nothing
    // Drawing from the left end makes the pixels independent of the order of the ends.
    if (q.Column < p.Column) std::swap(p, q);
    const std::int64_t dc = std::int64_t{q.Column} - p.Column;  // >= 0
    const std::int64_t dr = std::int64_t{q.Row} - p.Row;        // > 0 is down

    const TLinePlotter line{Image, blue, green, red, p.Column, p.Row};
    line.Set(line.RowAt(p.Row), p.Column);
    if (dc == 0 && dr > 0)       line.Vertical(+1, dr);     // vertical down
    else if (dc == 0)            line.Vertical(-1, -dr);    // vertical up, or a single pixel
    else if (dr == 0)            line.Horizontal(dc);       // horizontal
    else if (dr == dc)           line.Diagonal(+1, dc);     // diagonal down
    else if (dr == -dc)          line.Diagonal(-1, dc);     // diagonal up
    else if (dr > 0 && dr > dc)  line.Steep(+1, dr, dc);    // steep down
    else if (dr > 0)             line.Shallow(+1, dc, dr);  // shallow down
    else if (-dr > dc)           line.Steep(-1, -dr, dc);   // steep up
    else                         line.Shallow(-1, dc, -dr); // shallow up
}

}  // namespace surfplot
