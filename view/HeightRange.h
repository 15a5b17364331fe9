#pragma once
// Heights clipped to a range: the parts of the surface below a lower bound or above an upper bound
// are left out of the picture, cut where they cross the bound.

#include <optional>

#include "surface/SurfacePoint.h"

namespace surfplot {

// The heights a picture keeps, from Low to High, the bounds themselves within; a missing bound
// keeps everything on its side. Low < High when both are given.
struct THeightRange {
    std::optional<double> Low;
    std::optional<double> High;

    // Whether some height is left out.
    bool Cuts() const { return Low.has_value() || High.has_value(); }
    // Whether the height lies within the range.
    bool Holds(double z) const { return !(Low && z < *Low) && !(High && z > *High); }
    // The height moved onto the bound it lies beyond, if any.
    double Clamped(double z) const { return Low && z < *Low ? *Low : High && z > *High ? *High : z; }

    friend bool operator==(const THeightRange&, const THeightRange&) = default;
};

// The part of the segment from a to b whose heights lie within the range: both ends as they are
// when both are within; nothing when both lie beyond the same bound; otherwise each end beyond a
// bound B replaced by the crossing point, t = (B - za) / (zb - za), its x = xa + t (xb - xa) and
// y = ya + t (yb - ya) each formed in extended precision and rounded once, its z = B exactly.
struct TCutSegment {
    TSurfacePoint From;
    TSurfacePoint To;
    bool FromCut = false;  // From is a crossing point
    bool ToCut = false;    // To is a crossing point
};
std::optional<TCutSegment> CutSegment(const TSurfacePoint& a, const TSurfacePoint& b, const THeightRange& range);

}  // namespace surfplot
