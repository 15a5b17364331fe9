#pragma once
// One curve of the surface drawn only where its heights lie within a range (HeightRange.h): each
// segment cut to the range, its crossing points projected and mapped like grid points and handed
// to the same segment sink (DrawCurve.h).

#include <optional>

#include "view/HeightRange.h"
#include "view/View3D.h"

namespace surfplot {

// Hands the sink the part of the segment from grid point a to grid point b within the range
// (CutSegment): nothing but a Gap when none is; otherwise the segment between the mapped points of
// its ends, Gap before it when its first end was cut and after it when its second was. `fromPoint`
// and `toPoint` are a's and b's mapped points, read only for an end within the range; a crossing
// point is projected and mapped here, the first end's before the second's.
template <class TSink>
void HandCutSegment(const TView3D& view, const TSurfacePoint& a, const typename TSink::TPoint& fromPoint,
                    const TSurfacePoint& b, const typename TSink::TPoint& toPoint, const THeightRange& range,
                    TSink& sink)
{
    const std::optional<TCutSegment> cut = CutSegment(a, b, range);
    if (!cut) {
        sink.Gap();
        return;
    }
    const typename TSink::TPoint from = cut->FromCut ? MapForSink(sink, view.ProjectParallel(cut->From), cut->From) : fromPoint;
    const typename TSink::TPoint to = cut->ToCut ? MapForSink(sink, view.ProjectParallel(cut->To), cut->To) : toPoint;
    if (cut->FromCut) sink.Gap();
    sink.Segment(from, to);
    if (cut->ToCut) sink.Gap();
}

// The curve through points 0 to count - 1 cut to the range, as WalkCurve walks it (DrawCurve.h),
// with holes: a point with `defined(k)` false is neither projected nor mapped, and the segments to
// it are left out (Gap); a defined point within the range is projected, mapped and handed to
// `keepPoint(k, plane, point)` before the segment that ends at it; one beyond the range is never
// projected. With a range that cuts nothing, this is the walk of a curve with holes. True when every defined point lay within
// the range, and so was kept. A fault ends the curve where it arises, without EndCurve.
template <class TSink, class TPointAt, class TDefined, class TKeepPoint>
bool WalkCutCurve(const TView3D& view, int count, TPointAt&& pointAt, TDefined&& defined, TKeepPoint&& keepPoint,
                  const THeightRange& range, TSink& sink)
{
    if (count < 2) return true;
    bool keptAll = true;
    bool previousDefined = false;
    TSurfacePoint previousAt{};
    typename TSink::TPoint previous{};
    for (int k = 0; k < count; ++k) {
        if (!defined(k)) {
            sink.Gap();
            previousDefined = false;
            continue;
        }
        const TSurfacePoint at = pointAt(k);
        typename TSink::TPoint point{};
        if (range.Holds(at.Z)) {
            const TPlanePoint plane = view.ProjectParallel(at);
            point = MapForSink(sink, plane, at);
            keepPoint(k, plane, point);
        } else {
            keptAll = false;
        }
        if (previousDefined) HandCutSegment(view, previousAt, previous, at, point, range, sink);
        previousAt = at;
        previous = point;
        previousDefined = true;
    }
    sink.EndCurve();
    return keptAll;
}

}  // namespace surfplot
