#pragma once
// One curve of the surface drawn as a connected line, each of its points projected and mapped once.

#include <utility>

#include "view/View3D.h"

namespace surfplot {

// Draws the line through points 0 to count - 1: count - 1 segments, each from a point to the next.
// `pointAt(k)` gives point k, and `keepPixel(k, pixel)` is handed the pixel of each point as it is
// mapped, so that a later drawing of the same points need not map them again. A fault ends the
// curve with the segments before it drawn, and it comes where drawing the segments one by one,
// projecting both ends of each before mapping them, would raise it: that is why the second point
// is projected before the first is mapped.
template <class TPointAt, class TKeepPixel>
void DrawCurve(TView3D& view, int count, TPointAt&& pointAt, TKeepPixel&& keepPixel, TColor colour)
{
    if (count < 2) return;
    const TPlanePoint first = view.ProjectParallel(pointAt(0));
    TPlanePoint next = view.ProjectParallel(pointAt(1));
    TPixelPoint previous = view.PixelOf(first);
    keepPixel(0, previous);
    for (int k = 1;; ++k) {
        const TPixelPoint pixel = view.PixelOf(next);
        keepPixel(k, pixel);
        view.DrawLine(previous, pixel, colour);
        if (k + 1 == count) return;
        previous = pixel;
        next = view.ProjectParallel(pointAt(k + 1));
    }
}

}  // namespace surfplot
