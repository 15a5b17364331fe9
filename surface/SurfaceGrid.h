#pragma once
// The sampled surface: the grid values of x and y, and the formula's value at every grid point
// that sampling reached. Drawing needs nothing else, so a surface is drawn again under another
// projection or window without evaluating the formula.

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "surface/SurfacePoint.h"

namespace surfplot {

// The most values one axis of the grid, and so one curve of the surface, holds.
inline constexpr int PolylineCapacity = 801;

// The steps of each axis unless asked otherwise: today's walk. A grid has from 1 to MaxGridSteps.
inline constexpr int DefaultGridSteps = 40;
inline constexpr int MaxGridSteps = PolylineCapacity - 1;

// The grid step of an axis: one fortieth of its range, formed in extended precision.
double GridStep(double lower, double upper);

// The grid values of one axis. With DefaultGridSteps, today's walk: from the lower bound up by
// repeated addition of the step, each sum formed in extended precision and stored as a double,
// while not above the upper bound; when the sum that ends it lies above the bound by less than a
// millionth of the step, the bound itself is the last value, so rounding loses no grid line (and
// the bound counts toward the most values a curve holds). With any other count N, value k of 0 to N - 1 is
// lower + ((upper - lower) k) / N formed in extended precision and rounded once, and value N is
// the upper bound: N + 1 values, downward for a reversed range.
struct TGridAxis {
    std::vector<double> Values;
    // More values than one curve holds: a zero range, or a step too small to move the coordinate.
    // Values then holds one value more than a curve may (today's walk) or none (the exact rule).
    bool TooLong = false;
    // The sum after the last value lies beyond the double range: the sweep raises the overflow
    // fault where it forms that sum.
    bool OverflowsAfterLast = false;
};

TGridAxis WalkGridAxis(double lower, double upper, int steps = DefaultGridSteps);

// The z of a grid point where the formula has no value, kept when undefined points are skipped.
// No defined evaluation gives it: the evaluator checks its results.
inline constexpr double UndefinedZ = std::numeric_limits<double>::quiet_NaN();

// The four grid points around a cell, by index: for cell (cx, cy), P00 is point (cx, cy), P10 is
// (cx + 1, cy), P11 is (cx + 1, cy + 1) and P01 is (cx, cy + 1).
struct TCellCorners {
    int P00 = 0;
    int P10 = 0;
    int P11 = 0;
    int P01 = 0;
};

struct TSurfaceGrid {
    std::vector<double> XValues;
    std::vector<double> YValues;
    // z at (XValues[ix], YValues[iy]) is ZValues[ix * YValues.size() + iy]: each curve along y lies
    // in one run, in the order the sweep samples it.
    std::vector<double> ZValues;
    // How far sampling got: the curves along y at XValues[0] up to XValues[SampledCurves - 1] have
    // every z. Sampling stops at the curve where the formula gave a message.
    int SampledCurves = 0;
    // The sum after the last x value overflowed: the run ended with that fault after the curves
    // along y, and no curve along x is part of the picture.
    bool EndsAfterCurvesAlongY = false;
    // How many sampled points have no value (UndefinedZ): none unless the run skips them.
    int UndefinedPoints = 0;

    // Takes the axes' values and makes room for every z, none sampled yet. Memory is taken only
    // when the grid grows beyond what it held before.
    void Reset(const std::vector<double>& xValues, const std::vector<double>& yValues);

    int CountX() const { return static_cast<int>(XValues.size()); }
    int CountY() const { return static_cast<int>(YValues.size()); }
    // The curves along x are drawn too.
    bool Complete() const { return SampledCurves == CountX() && !EndsAfterCurvesAlongY; }
    // Where point (ix, iy) is kept in ZValues, and in whatever else is kept point by point: x index
    // times the count of y values plus y index. PointCount() points in all.
    std::size_t IndexOf(int ix, int iy) const { return static_cast<std::size_t>(ix) * YValues.size() + iy; }
    std::size_t PointCount() const { return XValues.size() * YValues.size(); }
    // The four points around cell (cx, cy), by index (see IndexOf). The cells lie between
    // consecutive values each way: cx below CountX() - 1, cy below CountY() - 1.
    TCellCorners CornersOfCell(int cx, int cy) const
    {
        const int p00 = static_cast<int>(IndexOf(cx, cy));
        const int p10 = p00 + CountY();
        return {p00, p10, p10 + 1, p00 + 1};
    }
    double& Z(int ix, int iy) { return ZValues[IndexOf(ix, iy)]; }
    // Whether the point kept at `index` has a value (see UndefinedZ).
    bool Defined(std::size_t index) const { return !std::isnan(ZValues[index]); }
    TSurfacePoint PointAt(int ix, int iy) const { return {XValues[ix], YValues[iy], ZValues[IndexOf(ix, iy)]}; }
    // The point kept at `index` (see IndexOf).
    TSurfacePoint PointAtIndex(int index) const
    {
        return PointAt(index / CountY(), index % CountY());
    }
};

}  // namespace surfplot
