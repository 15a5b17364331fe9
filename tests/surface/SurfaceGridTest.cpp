// The grid's axes: their step and their values.
#include <gtest/gtest.h>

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

}  // namespace
