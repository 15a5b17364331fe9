#pragma once
// The view's own pixel mapping (TView3D::SetWorldWindow with WorldToColumn and WorldToRow) as one
// call on plain numbers, for tests that check a world window against where its points land.

#include <cstdint>

namespace surfplot::testing_view {

struct TMappedPoint {
    // The pixel, rounded as the view rounds it.
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    // The same coordinates before rounding, from the view's scales and offsets.
    long double ExactColumn = 0.0L;
    long double ExactRow = 0.0L;
};

// Where a width x height view showing the world window x1..x2, y1..y2 draws the world point
// (x, y).
TMappedPoint MapThroughView(int width, int height, double x1, double x2, double y1, double y2, double x, double y);

}  // namespace surfplot::testing_view
