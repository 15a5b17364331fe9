#include "view/HeightRange.h"

#include "numeric/Extended.h"

namespace surfplot {

namespace {

// Where the segment from a to b reaches height `bound`, which lies between their heights.
TSurfacePoint Crossing(const TSurfacePoint& a, const TSurfacePoint& b, double bound)
{
    const long double t = (static_cast<long double>(bound) - a.Z) / (static_cast<long double>(b.Z) - a.Z);
    return {StoreReal(a.X + t * (static_cast<long double>(b.X) - a.X)),
            StoreReal(a.Y + t * (static_cast<long double>(b.Y) - a.Y)), bound};
}

// The bound that a height lies beyond, if any.
std::optional<double> BoundBeyond(double z, const THeightRange& range)
{
    if (range.Low && z < *range.Low) return range.Low;
    if (range.High && z > *range.High) return range.High;
    return std::nullopt;
}

}  // namespace

std::optional<TCutSegment> CutSegment(const TSurfacePoint& a, const TSurfacePoint& b, const THeightRange& range)
{
    const std::optional<double> beyondA = BoundBeyond(a.Z, range);
    const std::optional<double> beyondB = BoundBeyond(b.Z, range);
    if (beyondA && beyondB && *beyondA == *beyondB) return std::nullopt;
    TCutSegment cut{a, b, beyondA.has_value(), beyondB.has_value()};
    if (beyondA) cut.From = Crossing(a, b, *beyondA);
    if (beyondB) cut.To = Crossing(a, b, *beyondB);
    return cut;
}

}  // namespace surfplot
