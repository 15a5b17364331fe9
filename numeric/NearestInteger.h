#pragma once
// The nearest-integer conversion used for pixel coordinates, exponents and factorial arguments.

#include <emmintrin.h>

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
    // The default rounding mode is to nearest, ties to even; nothing here ever changes it. The x87
    // unit's fistp rounds in that mode straight into an integer, as lrint does, without lrint's
    // call into the library; nearbyint gives the same integer but saves and restores the whole
    // floating-point environment on each call, which made it the slowest step of drawing a
    // segment.
    std::int32_t rounded;
    asm("fistpl %0" : "=m"(rounded) : "t"(value) : "st");
    return rounded;
}

// The same for a double, without leaving the SSE registers: cvtsd2si rounds in the same mode.
inline std::int32_t RoundToInt32(double value)
{
    if (!(value >= -2147483648.5 && value < 2147483647.5)) [[unlikely]] {
        RaiseFloatFault(TFloatFaultKind::InvalidOperation);
    }
    return _mm_cvtsd_si32(_mm_set_sd(value));
}

}  // namespace surfplot
