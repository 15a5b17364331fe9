#pragma once
// Which heights the level curves of a surface are drawn at: given outright, or chosen as nice
// values inside the range of the drawn heights, as axis ticks are.

#include <vector>

#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"

namespace surfplot {

// The most levels a picture draws.
inline constexpr int MaxContourLevels = 100;
// The count of levels the window's "Contour Lines" asks for.
inline constexpr int WindowContourLevels = 10;

// What a picture's level curves are: none (the default), about Count nice levels, or the Values
// given; with Base, also drawn on the plane of the lowest drawn height.
struct TContourOptions {
    int Count = 0;
    std::vector<double> Values;
    bool Base = false;

    bool Any() const { return Count > 0 || !Values.empty(); }
    friend bool operator==(const TContourOptions&, const TContourOptions&) = default;
};

// The lowest and highest defined height of the curves that sampling reached; none without one.
struct TDrawnHeights {
    double Low = 0.0;
    double High = 0.0;
    bool Any = false;
};
TDrawnHeights DrawnHeightsOf(const TSurfaceGrid& grid);

// The multiples of a step of 1, 2, 2.5 or 5 times a power of ten that lie strictly between low and
// high, for the step whose count is nearest `count` (the coarser step on a tie; never more than
// MaxContourLevels), each formed as a
// whole multiple of the step in extended precision and rounded once, ascending. None when the
// range is empty or not finite, or `count` is below 1. `levels` is cleared first.
void NiceLevelsInside(double low, double high, int count, std::vector<double>& levels);

// The levels a picture draws for its grid: the given values, or the nice ones inside the drawn
// heights; cut to a height range, only levels within it, and the drawn heights are clamped into
// it. `levels` is cleared first; its memory is kept.
void ContourLevelsOf(const TContourOptions& options, const TSurfaceGrid& grid, std::vector<double>& levels,
                     const THeightRange& range = {});

}  // namespace surfplot
