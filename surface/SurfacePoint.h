#pragma once

namespace surfplot {

// One point of the surface: the grid point and the formula's value there.
struct TSurfacePoint {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

}  // namespace surfplot
