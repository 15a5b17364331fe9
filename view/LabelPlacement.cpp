#include "view/LabelPlacement.h"

#include <algorithm>
#include <cmath>

#include "view/AxesBox.h"

namespace surfplot {

namespace {

// How far, in pixels, a label keeps from what it must not touch: anti-aliased text may reach a
// pixel past its box.
constexpr double Clearance = 1.0;

TFrameBox Widened(const TFrameBox& box, double by)
{
    return {box.Left - by, box.Top - by, box.Right + by, box.Bottom + by};
}

}  // namespace

TLabelPlaces::TLabelPlaces(const TRaster& surface) : surface_(surface) {}

bool TLabelPlaces::Free(const TFrameBox& box) const
{
    const bool inside = box.Left >= Clearance && box.Top >= Clearance && box.Right <= surface_.Width() - Clearance &&
                        box.Bottom <= surface_.Height() - Clearance;
    if (!inside) return false;
    const TFrameBox clear = Widened(box, Clearance);
    for (const TFrameBox& other : taken_) {
        if (clear.Overlaps(other)) return false;
    }
    return ClearOfLines(clear) && ClearOfSurface(clear);
}

// No pixel that the widened box reaches is a pixel of the surface's lines.
bool TLabelPlaces::ClearOfSurface(const TFrameBox& box) const
{
    const int left = std::max(0, static_cast<int>(std::floor(box.Left)));
    const int right = std::min(surface_.Width() - 1, static_cast<int>(std::ceil(box.Right)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(box.Top)));
    const int bottom = std::min(surface_.Height() - 1, static_cast<int>(std::ceil(box.Bottom)) - 1);
    for (int r = top; r <= bottom; ++r) {
        const std::uint8_t* pixel = surface_.Row(r) + 3 * left;
        for (int c = left; c <= right; ++c, pixel += 3) {
            if ((pixel[0] & pixel[1] & pixel[2]) != 255) return false;
        }
    }
    return true;
}

bool TLabelPlaces::ClearOfLines(const TFrameBox& box) const
{
    double t0 = 0.0;
    double t1 = 0.0;
    for (const TLine& line : lines_) {
        if (ClipSegment(line.From, line.To, box.Left, box.Top, box.Right, box.Bottom, t0, t1)) return false;
    }
    return true;
}

}  // namespace surfplot
