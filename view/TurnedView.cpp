#include "view/TurnedView.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "numeric/Extended.h"
#include "view/ChosenView.h"

namespace surfplot {

namespace {

constexpr long double DegreesPerRadian = 180.0L / std::numbers::pi_v<long double>;

// How far a projection may lie from a turned, scaled view and still be read as one, as a share of
// the length of (i'1, j'1): far above the rounding of fields that a view wrote, far below a pixel.
constexpr long double ViewTolerance = 1e-9L;

// Seen from closer than this to straight above or below (the cosine of the elevation), heights
// drawn at all would need a scale beyond any sensible one: such a projection is oblique.
constexpr long double SmallestCosine = 1e-9L;

// A column of the projection times its axis's scale, rounded once; a zero is +0.
double Scaled(double component, long double scale) { return StoreReal(component * scale) + 0.0; }

}  // namespace

TProjection ScaledAxes(const TProjection& projection, const TAxisScales& scales)
{
    const auto& [x, y, z] = scales;
    TProjection scaled;
    scaled.ProjI1 = Scaled(projection.ProjI1, x);
    scaled.ProjI2 = Scaled(projection.ProjI2, x);
    scaled.ProjJ1 = Scaled(projection.ProjJ1, y);
    scaled.ProjJ2 = Scaled(projection.ProjJ2, y);
    scaled.ProjK1 = Scaled(projection.ProjK1, z);
    scaled.ProjK2 = Scaled(projection.ProjK2, z);
    return scaled;
}

TProjection ProjectionOf(const TTurnedView& view)
{
    return ScaledAxes(ProjectionSeenFrom(view.Azimuth, view.Elevation), view.AxisScales);
}

bool GivesProjection(const TTurnedView& view, const TProjection& projection)
{
    try {
        return ProjectionOf(view) == projection;
    } catch (const std::exception&) {
        return false;
    }
}

// With x and y at scale s and z at scale h s, the rows are s (-sin a, cos a, 0) and
// s (-sin e cos a, -sin e sin a, h cos e): (i'1, j'1) gives s and a, the part of (i'2, j'2) along
// (cos a, sin a) gives sin e and the part across it must vanish; k'2 gives the sign of cos e and h.
std::optional<TTurnedView> TurnedViewOf(const TProjection& projection)
{
    const long double i1 = projection.ProjI1, j1 = projection.ProjJ1, k1 = projection.ProjK1;
    const long double i2 = projection.ProjI2, j2 = projection.ProjJ2, k2 = projection.ProjK2;
    const long double scale = std::sqrt(i1 * i1 + j1 * j1);
    if (!(scale > 0.0L) || !std::isfinite(scale) || !std::isfinite(k1) || !std::isfinite(i2) ||
        !std::isfinite(j2) || !std::isfinite(k2)) {
        return std::nullopt;
    }
    const long double tolerance = ViewTolerance * scale;
    const long double cosA = j1 / scale;
    const long double sinA = -i1 / scale;
    const long double across = -i2 * sinA + j2 * cosA;
    if (!(std::fabs(k1) <= tolerance) || !(std::fabs(across) <= tolerance)) return std::nullopt;
    long double sinE = -(i2 * cosA + j2 * sinA) / scale;
    if (!(std::fabs(sinE) <= 1.0L + ViewTolerance)) return std::nullopt;
    sinE = std::fmax(-1.0L, std::fmin(1.0L, sinE));
    long double cosE = std::sqrt((1.0L - sinE) * (1.0L + sinE));

    long double zScale = 0.0L;  // heights flat in a view from the side: z drawn at scale 0
    if (k2 == 0.0L) {
        if (cosE == 0.0L) zScale = scale;  // straight above or below: z unseen, taken as x and y
    } else {
        if (cosE < SmallestCosine) return std::nullopt;
        cosE = std::copysign(cosE, k2);
        zScale = k2 / cosE;
    }
    TTurnedView view;
    view.Azimuth = std::atan2(sinA, cosA) * DegreesPerRadian;
    view.Elevation = std::atan2(sinE, cosE) * DegreesPerRadian;
    view.AxisScales = {scale, scale, zScale};
    return view;
}

TTurnedProjection TurnAndTilt(const TProjection& start, const std::optional<TTurnedView>& view, TTurnAngle turn,
                              TTurnAngle tilt)
{
    if (turn.IsZero() && tilt.IsZero()) return {start, view};
    if (!view) return {TurnAndTiltProjection(start, turn.Radians(), tilt.Radians()), std::nullopt};
    TTurnedView turned = *view;
    turned.Azimuth -= turn.Degrees();
    turned.Elevation += tilt.Degrees();
    return {ProjectionOf(turned), turned};
}

}  // namespace surfplot
