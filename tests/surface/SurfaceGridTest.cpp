// The grid's axes: their step and their values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "surface/SurfaceGrid.h"

using namespace surfplot;

namespace {

TEST(SurfaceGrid, GridStepIsAFortiethOfTheRange)
{
    EXPECT_EQ(GridStep(-2.5, 2.5), 0.125);
    EXPECT_EQ(GridStep(0, 1), 0.025);
    EXPECT_EQ(GridStep(1, 1), 0.0);
    EXPECT_EQ(GridStep(1, -1), -0.05);
}

struct TAxisCase {
    double Lower;
    double Upper;
    int Steps;
};

// Any count but the default: value k is lower + (upper - lower) k / N rounded once from extended
// precision, the last is the upper bound itself, and the values run from lower to upper.
TEST(SurfaceGrid, OtherStepCountsGiveNPlusOneValuesEndingAtTheUpperBound)
{
    const TAxisCase rows[] = {
        {-2.5, 2.5, 1}, {-2.5, 2.5, 2}, {0, 1, 7},         {0, 1, 80},   {-2.5, 2.5, 800},
        {0.1, 0.7, 3},  {1, -1, 7},     {2.5, -2.5, 800}, {-1e308, 1e308, 39}, {1, std::nextafter(1.0, 2.0), 800},
    };
    for (const TAxisCase& row : rows) {
        SCOPED_TRACE(std::to_string(row.Lower) + " to " + std::to_string(row.Upper) + " in " + std::to_string(row.Steps));
        const TGridAxis axis = WalkGridAxis(row.Lower, row.Upper, row.Steps);
        EXPECT_FALSE(axis.TooLong);
        EXPECT_FALSE(axis.OverflowsAfterLast);
        ASSERT_EQ(axis.Values.size(), static_cast<std::size_t>(row.Steps) + 1);
        EXPECT_EQ(axis.Values.back(), row.Upper);
        const long double range = static_cast<long double>(row.Upper) - row.Lower;
        for (int k = 0; k < row.Steps; ++k) {
            EXPECT_EQ(axis.Values[k], static_cast<double>(row.Lower + range * k / row.Steps)) << k;
        }
        for (int k = 0; k < row.Steps; ++k) {
            if (row.Lower < row.Upper) EXPECT_LE(axis.Values[k], axis.Values[k + 1]) << k;
            else EXPECT_GE(axis.Values[k], axis.Values[k + 1]) << k;
        }
    }
    // Rounded once: the tenths of 0 to 1 are the doubles nearest them, as no sum of steps gives.
    const TGridAxis tenths = WalkGridAxis(0, 1, 10);
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(tenths.Values[k], k / 10.0) << k;
}

// With the default count, today's walk: a step added up, quirks included.
TEST(SurfaceGrid, TheDefaultCountIsTodaysWalk)
{
    EXPECT_EQ(WalkGridAxis(0, 1, DefaultGridSteps).Values.size(), 40u);  // the last sum lies above 1
    EXPECT_EQ(WalkGridAxis(-2.5, 2.5).Values.size(), 41u);
    EXPECT_EQ(WalkGridAxis(1, -1).Values, std::vector<double>{1.0});
    EXPECT_TRUE(WalkGridAxis(1, std::nextafter(1.0, 2.0)).TooLong);
}

// Only a zero range is refused by the other counts; today's walk refuses it too.
TEST(SurfaceGrid, AZeroRangeIsTooLongForEveryCount)
{
    for (const int steps : {1, 2, 7, DefaultGridSteps, 80, MaxGridSteps}) {
        SCOPED_TRACE(steps);
        EXPECT_TRUE(WalkGridAxis(3, 3, steps).TooLong);
        EXPECT_TRUE(WalkGridAxis(0, 0, steps).TooLong);
    }
}

}  // namespace
