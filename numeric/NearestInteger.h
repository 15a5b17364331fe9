#pragma once
// The nearest-integer conversion used for pixel coordinates, exponents and factorial arguments.

#include <cmath>
#include <cstdint>

#include "numeric/FloatingPointFault.h"

namespace surfplot {

// Rounds to the nearest 32-bit signed integer, an exact half going to the even neighbour.
// Outside [-2147483648.5, 2147483647.5) there is no such integer: an invalid operation.
inline std::int32_t RoundToInt32(long double value)
{
    if (!(value >= -2147483648.5L && value < 2147483647.5L)) [[unlikely]] {
        RaiseFloatFault(TFloatFaultKind::InvalidOperation);
    }
    // The default rounding mode is to nearest, ties to even; nothing here ever changes it.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace surfplot
