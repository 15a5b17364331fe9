// The grid's axes: their step and their values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numeric/TextToReal.h"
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

// The walk as it was, value for value: a step added up from the lower bound while the sum is not
// above the upper bound.
std::vector<double> AddedUpWalk(double lower, double upper)
{
    const double step = GridStep(lower, upper);
    std::vector<double> values;
    for (double value = lower; !(value > upper); value = static_cast<double>(static_cast<long double>(value) + step)) {
        values.push_back(value);
    }
    return values;
}

struct TWalkCase {
    double Lower;
    double Upper;
    std::size_t Count;
    double Last;
};

// With the default count the step is added up. When rounding alone carries the fortieth sum past
// the upper bound, the bound itself is the last value; a walk that ends on the bound, or short of
// it by more than rounding, is as it was.
TEST(SurfaceGrid, TheDefaultCountAddsTheStepUpAndEndsOnTheBoundRoundingMissed)
{
    const TWalkCase rows[] = {
        // The fortieth sum lies just above the bound.
        {-2, 2, 41, 2},
        {-1, 1, 41, 1},
        {0, 1, 41, 1},
        {-3.1416, 3.1416, 41, 3.1416},
        {-3.14159, 3.14159, 41, 3.14159},
        {0.1, 0.7, 41, 0.7},
        // The walk reaches the bound, or stops short of it by rounding below it.
        {-2.5, 2.5, 41, 2.5},
        {-3.141592653589793, 3.141592653589793, 41, 3.141592653589793},
        {-3, 3, 41, 2.9999999999999978},
        // Doubles 2 apart: the sums skip ahead, and the last stops 2 short of the bound.
        {1e16, 10000000000000122, 31, 10000000000000120},
        // A reversed range: the first sum lies a whole range below the lower bound.
        {1, -1, 1, 1},
    };
    for (const TWalkCase& row : rows) {
        SCOPED_TRACE(ShortestText(row.Lower) + " to " + ShortestText(row.Upper));
        const TGridAxis axis = WalkGridAxis(row.Lower, row.Upper);
        EXPECT_FALSE(axis.TooLong);
        EXPECT_FALSE(axis.OverflowsAfterLast);
        ASSERT_EQ(axis.Values.size(), row.Count);
        EXPECT_EQ(axis.Values.back(), row.Last);
        const std::vector<double> walked = AddedUpWalk(row.Lower, row.Upper);
        ASSERT_GE(walked.size(), row.Count - 1);
        for (std::size_t k = 0; k < walked.size(); ++k) EXPECT_EQ(axis.Values[k], walked[k]) << k;
    }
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
