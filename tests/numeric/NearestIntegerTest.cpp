/*
 * Checks RoundToInt32 on long doubles: ties go to the even integer, and a value whose rounded
 * result falls outside the int32 range throws TFloatingPointFault of kind InvalidOperation.
 */
#include <gtest/gtest.h>

#include "numeric/FloatingPointFault.h"
#include "numeric/NearestInteger.h"

using namespace surfplot;

namespace {

TEST(RoundToInt32, RoundsHalvesToEven)
{
    const struct {
        long double Value;
        std::int32_t Expected;
    } rows[] = {
        {300.5L, 300}, {301.5L, 302}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2}, {2.5001L, 3},
        {-2147483648.5L, -2147483647 - 1}, {2147483647.4L, 2147483647}, {-2147483648.0L, -2147483647 - 1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RoundToInt32(row.Value), row.Expected) << static_cast<double>(row.Value);
    }
}

TEST(RoundToInt32, OutsideTheRangeIsAnInvalidOperation)
{
    // Each rounds outside the range: 2147483647.5 goes to the even 2147483648, one past the
    // maximum, and -2147483648.75 goes to -2147483649.
    for (const long double value : {2147483647.5L, -2147483648.75L, 1e10L, -1e19L, 3000000000.5L}) {
        try {
            RoundToInt32(value);
            ADD_FAILURE() << "no fault for " << static_cast<double>(value);
        } catch (const TFloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), TFloatFaultKind::InvalidOperation);
            EXPECT_STREQ(fault.what(), "Invalid floating point operation");
        }
    }
}

}  // namespace
