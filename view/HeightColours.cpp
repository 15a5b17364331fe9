/*
 * Colours surface segments and triangles by height. SampledHeights and ClippedHeights find the
 * span of heights drawn. The constructor copies the map's colours, with darkened copies, and turns
 * the span into a linear position offset_ + z scale_. PositionOf clamps heights into the span and
 * places their mean, and IndexAt rounds the position to a colour.
 */
#include "view/HeightColours.h"

#include <algorithm>
#include <cmath>

namespace surfplot {

THeightSpan SampledHeights(const TSurfaceGrid& grid)
{
    // The sampled points are the first SampledCurves times YValues.size() entries of ZValues.
    const std::size_t sampled = static_cast<std::size_t>(grid.SampledCurves) * grid.YValues.size();
    bool any = false;
    THeightSpan span;
    for (std::size_t k = 0; k < sampled; ++k) {
        const double z = grid.ZValues[k];
        if (std::isnan(z)) continue;
        // The first defined height sets both ends.
        span.Low = any ? std::min(span.Low, z) : z;
        span.High = any ? std::max(span.High, z) : z;
        any = true;
    }
    return span;
}

THeightSpan ClippedHeights(THeightSpan sampled, const THeightRange& range)
{
    const auto clamped = [&](double z) {
        if (range.Low) z = std::max(z, *range.Low);
        if (range.High) z = std::min(z, *range.High);
        return z;
    };
    return {clamped(sampled.Low), clamped(sampled.High)};
}

TColor Darkened(TColor colour)
{
    // c 3 / 5 never ends in a half, so adding 2 before dividing by 5 rounds it to the nearest.
    const auto darker = [](std::uint8_t channel) { return static_cast<std::uint8_t>((3 * channel + 2) / 5); };
    return {darker(colour.Red), darker(colour.Green), darker(colour.Blue)};
}

THeightColours::THeightColours(const TColourMap& map, THeightSpan span)
    : span_(span), count_(std::min(map.Colours.size(), MaxColours))
{
    for (std::size_t k = 0; k < count_; ++k) {
        colours_[k] = map.Colours[k];
        darkened_[k] = Darkened(map.Colours[k]);
    }
    const long double low = span.Low, high = span.High;
    // Example: a span from -2 to 6 gives scale 1/12 and offset 0.5 on a diverging map, so 6 maps
    // to 1 and -2 to 1/3. Otherwise it gives scale 1/8 and offset 0.25, so -2 maps to 0. An empty
    // span keeps scale 0 and offset 0.5.
    if (map.Diverging && low < 0.0L && high > 0.0L) {
        scale_ = 1.0L / (2.0L * std::max(-low, high));
        offset_ = 0.5L;
    } else if (high > low) {
        scale_ = 1.0L / (high - low);
        offset_ = -low * scale_;
    }
}

double THeightColours::PositionOf(double za, double zb) const
{
    const long double a = std::clamp(za, span_.Low, span_.High);
    const long double b = std::clamp(zb, span_.Low, span_.High);
    return static_cast<double>(offset_ + (a + b) / 2.0L * scale_);
}

double THeightColours::PositionOf(double za, double zb, double zc) const
{
    const long double a = std::clamp(za, span_.Low, span_.High);
    const long double b = std::clamp(zb, span_.Low, span_.High);
    const long double c = std::clamp(zc, span_.Low, span_.High);
    return static_cast<double>(offset_ + (a + b + c) / 3.0L * scale_);
}

std::size_t THeightColours::IndexAt(double position) const
{
    // A NaN position fails the test and becomes 0. Example: with 5 colours, position 0.6 gives
    // 2.4, which rounds to index 2.
    const double clamped = position > 0.0 ? std::min(position, 1.0) : 0.0;
    return static_cast<std::size_t>(std::lround(clamped * static_cast<double>(count_ - 1)));
}

}  // namespace surfplot
