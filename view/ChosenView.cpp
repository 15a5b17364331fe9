#include "view/ChosenView.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numeric/Extended.h"
#include "view/View3D.h"

namespace surfplot {

namespace {

struct TSineCosine {
    long double Sine = 0.0L;
    long double Cosine = 1.0L;
};

// The sine and cosine of an angle in degrees, exact at whole multiples of 90 degrees.
TSineCosine SineCosineOfDegrees(long double degrees)
{
    long double reduced = std::fmod(degrees, 360.0L);  // exact
    if (reduced < 0.0L) reduced += 360.0L;
    const long double quarters = reduced / 90.0L;
    if (quarters == std::floor(quarters)) {
        constexpr TSineCosine Quarters[] = {{0.0L, 1.0L}, {1.0L, 0.0L}, {0.0L, -1.0L}, {-1.0L, 0.0L}};
        return Quarters[static_cast<int>(quarters) % 4];
    }
    const long double radians = reduced * (std::numbers::pi_v<long double> / 180.0L);
    return {std::sin(radians), std::cos(radians)};
}

// Rounded once to the double stored; a zero is +0, so that a field never shows "-0".
double Stored(long double value) { return StoreReal(value) + 0.0; }

// The extent of the sampled points on the drawing plane.
// The range max - min of some values, in extended precision; 0 for none.
template <class TValues>
long double RangeOf(const TValues& values, std::size_t count)
{
    if (count == 0) return 0.0L;
    const auto [low, high] = std::minmax_element(values, values + count);
    return static_cast<long double>(*high) - *low;
}

// The range max - min of the defined z values of the first `count` points, each clamped into
// `heights`, in extended precision; 0 for none.
long double DefinedZRange(const TSurfaceGrid& grid, std::size_t count, const THeightRange& heights)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (std::size_t k = 0; k < count; ++k) {
        if (!grid.Defined(k)) continue;
        low = std::min(low, grid.ZValues[k]);
        high = std::max(high, grid.ZValues[k]);
    }
    if (!(low <= high)) return 0.0L;
    return static_cast<long double>(heights.Clamped(high)) - heights.Clamped(low);
}

}  // namespace

TProjection ProjectionSeenFrom(long double azimuth, long double elevation)
{
    const TSineCosine a = SineCosineOfDegrees(azimuth);
    const TSineCosine e = SineCosineOfDegrees(elevation);
    TProjection projection;
    projection.ProjI1 = Stored(-a.Sine);
    projection.ProjI2 = Stored(-e.Sine * a.Cosine);
    projection.ProjJ1 = Stored(a.Cosine);
    projection.ProjJ2 = Stored(-e.Sine * a.Sine);
    projection.ProjK1 = 0.0;
    projection.ProjK2 = Stored(e.Cosine);
    return projection;
}

long double HeightScaleToFit(const TSurfaceGrid& grid, const THeightRange& heights)
{
    const std::size_t sampled = static_cast<std::size_t>(grid.SampledCurves) * grid.YValues.size();
    const long double zRange = grid.UndefinedPoints == 0 && !heights.Cuts()
                                   ? RangeOf(grid.ZValues.data(), sampled)
                                   : DefinedZRange(grid, sampled, heights);
    if (sampled == 0 || !(zRange > 0.0L) || !std::isfinite(zRange)) return 1.0L;
    const long double xRange = RangeOf(grid.XValues.data(), static_cast<std::size_t>(grid.SampledCurves));
    const long double yRange = RangeOf(grid.YValues.data(), grid.YValues.size());
    const long double factor = 0.75L * std::max(xRange, yRange) / zRange;
    return factor > 0.0L && std::isfinite(factor) ? factor : 1.0L;
}

TProjection ScaledHeights(const TProjection& projection, long double factor)
{
    TProjection scaled = projection;
    scaled.ProjK1 = StoreReal(projection.ProjK1 * factor);
    scaled.ProjK2 = StoreReal(projection.ProjK2 * factor);
    return scaled;
}

TPlaneBounds SampledBounds(const TSurfaceGrid& grid, const TProjection& projection, const THeightRange& heights)
{
    TPlaneBounds bounds;
    for (int ix = 0; ix < grid.SampledCurves; ++ix) {
        for (int iy = 0; iy < grid.CountY(); ++iy) {
            if (!grid.Defined(grid.IndexOf(ix, iy))) continue;
            TSurfacePoint point = grid.PointAt(ix, iy);
            point.Z = heights.Clamped(point.Z);
            bounds.Add(ProjectParallel(projection, point));
        }
    }
    return bounds;
}

std::optional<TWorldWindow> WindowFitting(const TSurfaceGrid& grid, const TProjection& projection, int width,
                                          int height, const THeightRange& heights)
{
    return WindowFittingBounds(SampledBounds(grid, projection, heights), width, height);
}

std::optional<TWorldWindow> WindowFittingBounds(const TPlaneBounds& bounds, int width, int height)
{
    if (bounds.Empty()) return std::nullopt;
    long double across = bounds.MaxU - bounds.MinU;
    long double up = bounds.MaxV - bounds.MinV;
    if (across == 0.0L && up == 0.0L) return std::nullopt;
    // The window's left edge maps to the first column's centre and its right edge one pixel past
    // the last, and likewise its top and bottom: the points are fitted to the span of the pixel
    // centres, from the first to the last, so that the margins are alike on both sides.
    const int spanAcross = std::max(width - 1, 1);
    const int spanUp = std::max(height - 1, 1);
    // 5 % more on each side, then the longer unit for both directions.
    across *= 1.1L;
    up *= 1.1L;
    const long double unit = std::max(across / spanAcross, up / spanUp);
    const long double middleU = (bounds.MinU + bounds.MaxU) / 2.0L;
    const long double middleV = (bounds.MinV + bounds.MaxV) / 2.0L;
    const long double left = middleU - unit * spanAcross / 2.0L;
    const long double top = middleV + unit * spanUp / 2.0L;
    return TWorldWindow{StoreReal(left), StoreReal(left + unit * width), StoreReal(top - unit * height),
                        StoreReal(top)};
}

}  // namespace surfplot
