#pragma once
// A view as a direction of view and a scale for each axis, so that turning and tilting change the
// direction alone and every axis keeps its length on the picture relative to the others. Plain C++.

#include <array>
#include <optional>

#include "view/ViewGeometry.h"
#include "view/ViewNavigation.h"

namespace surfplot {

// A scale for each of x, y and z.
using TAxisScales = std::array<long double, 3>;

inline constexpr TAxisScales UnitAxisScales{1.0L, 1.0L, 1.0L};

// i', j' and k' each multiplied by its axis's scale and rounded once, a zero +0. A product beyond
// the double range raises the overflow fault.
TProjection ScaledAxes(const TProjection& projection, const TAxisScales& scales);

// The surface seen from `Azimuth` and `Elevation` (degrees, as --view takes them; the elevation
// may lie beyond 90 after tilting over the top), each axis drawn `AxisScales` (x, y, z) times as
// long as a unit seen from there: --view=AZ,EL --z-scale=S is {AZ, EL, {1, 1, S}}.
struct TTurnedView {
    long double Azimuth = 0.0L;
    long double Elevation = 0.0L;
    TAxisScales AxisScales = UnitAxisScales;

    friend bool operator==(const TTurnedView&, const TTurnedView&) = default;
};

// ProjectionSeenFrom(Azimuth, Elevation) with i', j' and k' each multiplied by its axis's scale
// and rounded once more: with scales 1 the same bits, and with z scaled by S the same bits as
// ScaledHeights by S. A zero is +0. A product beyond the double range raises the overflow fault.
TProjection ProjectionOf(const TTurnedView& view);

// Whether ProjectionOf(view) is exactly `projection`: false as well where it faults.
bool GivesProjection(const TTurnedView& view, const TProjection& projection);

// The turned, scaled view that `projection` is, read from its six numbers: k'1 zero, the rows
// at right angles once z is divided by its scale, and (i'2, j'2) no longer than (i'1, j'1), each
// to a billionth of the length of (i'1, j'1). x and y are taken at one scale, which the picture
// cannot always tell apart; a projection that sees z edge-on from straight above (k' zero) takes
// z at that scale too. None for any other projection: an oblique one (the start-up projection),
// one rolled in the picture's plane (k'1 not zero), one whose z axis stands up in a view from
// straight above or below, and one that draws x and y on one point.
std::optional<TTurnedView> TurnedViewOf(const TProjection& projection);

// A projection after turning and tilting, with the view behind it where it has one.
struct TTurnedProjection {
    TProjection Projection;
    std::optional<TTurnedView> View;
};

// Turns the picture by `turn` and tilts it by `tilt`, the angles of TurnAndTiltProjection (a
// positive turn carries the front of the start-up surface to the right, a positive tilt shows it
// more from above). With `view`, the turned, scaled view behind `start`: that view from azimuth
// minus `turn` and elevation plus `tilt`, in degrees, its axis scales kept. Without one, `start`'s
// rows turned and tilted by TurnAndTiltProjection. Both angles zero give `start` and `view` back.
// A result beyond the double range raises the overflow fault.
TTurnedProjection TurnAndTilt(const TProjection& start, const std::optional<TTurnedView>& view, TTurnAngle turn,
                              TTurnAngle tilt);

}  // namespace surfplot
