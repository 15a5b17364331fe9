#pragma once
// The colour of a segment of the surface by its height: the colour map's colour at the mean height
// of its two ends, placed in the range of the heights drawn.

#include <array>

#include "surface/SurfaceGrid.h"
#include "view/ColourMap.h"
#include "view/HeightRange.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The lowest and highest height drawn.
struct THeightSpan {
    double Low = 0.0;
    double High = 0.0;

    friend bool operator==(const THeightSpan&, const THeightSpan&) = default;
};

// The span of the defined heights of every sampled point; 0 to 0 when there is none.
THeightSpan SampledHeights(const TSurfaceGrid& grid);
// The span of the same heights each clamped into the range, as the picture cut to the range draws
// them (a segment cut at a bound ends at the bound's height).
THeightSpan ClippedHeights(THeightSpan sampled, const THeightRange& range);

// The underside's colour: each channel times 0.6, rounded.
TColor Darkened(TColor colour);

// Colours segments by their heights. Each end's height is first clamped into the span, so that the
// ends of a segment cut at a bound count as the bound. The position of a height z in the map is
// (z - Low) / (High - Low), or the middle when the span is empty; on a diverging map, for a span
// with heights of both signs, 0.5 + z / (2 max(|Low|, |High|)), so that 0 falls on the neutral
// middle.
class THeightColours {
public:
    THeightColours() = default;
    THeightColours(const TColourMap& map, THeightSpan span);

    // The colour of the top side's segment from height za to height zb.
    TColor Top(double za, double zb) const { return colours_[IndexOf(za, zb)]; }
    // The same darkened, for the underside.
    TColor Underside(double za, double zb) const { return darkened_[IndexOf(za, zb)]; }
    // The colour of a triangle's top with corners at the three heights: the map's colour at their
    // mean, each first clamped into the span.
    TColor Top(double za, double zb, double zc) const { return colours_[IndexAt(PositionOf(za, zb, zc))]; }
    // The same darkened, for the underside.
    TColor Underside(double za, double zb, double zc) const { return darkened_[IndexAt(PositionOf(za, zb, zc))]; }
    // The position in the map of the mean of the two heights, as Top places it.
    double PositionOf(double za, double zb) const;
    // The position in the map of the mean of the three heights.
    double PositionOf(double za, double zb, double zc) const;

private:
    std::size_t IndexOf(double za, double zb) const { return IndexAt(PositionOf(za, zb)); }
    std::size_t IndexAt(double position) const;

    THeightSpan span_;
    // position = offset_ + z scale_
    long double offset_ = 0.5L;
    long double scale_ = 0.0L;
    // The map's colours, and the same darkened: no map has more than this many.
    static constexpr std::size_t MaxColours = 257;
    std::array<TColor, MaxColours> colours_{};
    std::array<TColor, MaxColours> darkened_{};
    std::size_t count_ = 1;
};

}  // namespace surfplot
