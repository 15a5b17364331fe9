#pragma once
// Extended precision: intermediate results are held in the x87 80-bit format (a 64-bit
// significand, rounding to nearest with ties to even) and rounded to a double when stored.

#include <cmath>
#include <limits>

#include "numeric/FloatingPointFault.h"

namespace surfplot {

static_assert(std::numeric_limits<long double>::digits == 64,
              "extended precision needs the 80-bit long double of x86-64");
static_assert(std::numeric_limits<double>::is_iec559, "a real is an IEEE double");

// Rounds an extended result to the double that is stored. Every operand in this program is
// finite, so an infinite result can only come from overflow; a NaN only from an invalid operation.
inline double StoreReal(long double value)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]] {
        RaiseFloatFault(std::isnan(stored) ? TFloatFaultKind::InvalidOperation : TFloatFaultKind::Overflow);
    }
    return stored;
}

}  // namespace surfplot
