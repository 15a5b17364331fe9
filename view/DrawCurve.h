#pragma once
// One curve of the surface drawn as a connected line, each of its points projected and mapped once.
//
// What receives the curve is a segment sink: the raster draws each segment's pixels, a vector
// picture adds it to a path. A sink `S` has
//   S::TPoint                       what a mapped point is to it (a pixel, or a pixel and its
//                                   unrounded position);
//   TPoint Map(TPlanePoint) const   maps a point of the drawing plane, raising the fault of a
//                                   pixel beyond the 32-bit range; a sink that needs the
//                                   surface point too (to colour by height) has instead
//                                   TPoint Map(TPlanePoint, const TSurfacePoint&) const;
//   void Segment(TPoint, TPoint)    the segment from one mapped point to the next;
//   void EndCurve()                 after a curve's last segment;
//   void Gap()                      where a segment is left out for an undefined end.

#include <utility>

#include "view/View3D.h"

namespace surfplot {

// The raster as a segment sink: each segment's line drawn in one colour.
class TRasterSink {
public:
    using TPoint = TPixelPoint;

    TRasterSink(TView3D& view, TColor colour) : view_(view), colour_(colour) {}

    TPixelPoint Map(TPlanePoint point) const { return view_.PixelOf(point); }
    void Segment(TPixelPoint from, TPixelPoint to) { view_.DrawLine(from, to, colour_); }
    void EndCurve() {}
    void Gap() {}

private:
    TView3D& view_;
    TColor colour_;
};

// The sink's point for a surface point that landed on the drawing plane at `plane` (see above).
template <class TSink>
[[gnu::always_inline]] inline typename TSink::TPoint MapForSink(const TSink& sink, TPlanePoint plane,
                                                                const TSurfacePoint& point)
{
    if constexpr (requires { sink.Map(plane, point); }) return sink.Map(plane, point);
    else return sink.Map(plane);
}

// Hands the sink the line through points 0 to count - 1: count - 1 segments, each from a point to
// the next. `pointAt(k)` gives point k, projected with the view's projection, and `keepPoint(k,
// plane, point)` is handed each point where it landed on the drawing plane and as the sink mapped
// it, so that a later drawing of the same points need not project or map them again. A fault ends
// the curve with the segments before it handed over, where drawing the segments one by one would
// raise it (so the second point is projected before the first is mapped). The curve is ended only
// when it is complete. Always inlined: see docs/performance.md.
template <class TSink, class TPointAt, class TKeepPoint>
[[gnu::always_inline]] inline void WalkCurve(const TView3D& view, int count, TPointAt&& pointAt, TKeepPoint&& keepPoint, TSink& sink)
{
    if (count < 2) return;
    const TSurfacePoint firstPoint = pointAt(0);
    TSurfacePoint nextPoint = pointAt(1);
    const TPlanePoint first = view.ProjectParallel(firstPoint);
    TPlanePoint next = view.ProjectParallel(nextPoint);
    typename TSink::TPoint previous = MapForSink(sink, first, firstPoint);
    keepPoint(0, first, previous);
    for (int k = 1;; ++k) {
        const typename TSink::TPoint point = MapForSink(sink, next, nextPoint);
        keepPoint(k, next, point);
        sink.Segment(previous, point);
        if (k + 1 == count) break;
        previous = point;
        nextPoint = pointAt(k + 1);
        next = view.ProjectParallel(nextPoint);
    }
    sink.EndCurve();
}

// The same, drawn onto the view's raster in one colour.
template <class TPointAt, class TKeepPixel>
void DrawCurve(TView3D& view, int count, TPointAt&& pointAt, TKeepPixel&& keepPixel, TColor colour)
{
    TRasterSink raster(view, colour);
    WalkCurve(view, count, std::forward<TPointAt>(pointAt), std::forward<TKeepPixel>(keepPixel), raster);
}

}  // namespace surfplot
