// A region held column by column: what joining boxes holds, and which boxes meet it.
#include <gtest/gtest.h>

#include "view/ColumnSpans.h"

using namespace surfplot;

namespace {

// Two boxes that share columns 4 and 5: there a column's run grows to hold both and the rows
// between them; elsewhere each column keeps its own box's rows.
TColumnSpans Steps()
{
    TColumnSpans region;
    region.Clear(12);
    region.Add({0, 0, 5, 1});   // columns 0-5, rows 0-1
    region.Add({4, 6, 9, 7});   // columns 4-9, rows 6-7
    return region;
}

TEST(ColumnSpans, JoinsBoxesColumnByColumn)
{
    const TColumnSpans region = Steps();
    EXPECT_EQ(region.Bounds(), (TPixelBox{0, 0, 9, 7}));
    // Columns 0-3: 2 rows; 4-5: rows 0-7; 6-9: 2 rows.
    EXPECT_EQ(region.Area(), 4 * 2 + 2 * 8 + 4 * 2);
}

struct TMeetsCase {
    const char* Name;
    TPixelBox Box;
    bool Meets;
};

TEST(ColumnSpans, MeetsOnlyBoxesThatShareAPixel)
{
    const TMeetsCase cases[] = {
        {"a pixel of the first box", {2, 1, 2, 1}, true},
        {"below the first box, inside the bounds", {0, 3, 3, 7}, false},
        {"above the second box, inside the bounds", {6, 0, 9, 5}, false},
        {"the rows between, in a shared column", {5, 3, 5, 3}, true},
        {"touching the second box's last column", {9, 7, 11, 9}, true},
        {"right of every column", {10, 0, 11, 7}, false},
        {"an empty box", {3, 3, 2, 2}, false},
    };
    const TColumnSpans region = Steps();
    for (const TMeetsCase& c : cases) EXPECT_EQ(region.Meets(c.Box), c.Meets) << c.Name;
}

TEST(ColumnSpans, ClearedHoldsNothing)
{
    TColumnSpans region = Steps();
    region.Clear(12);
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.Meets({0, 0, 11, 11}));
    EXPECT_EQ(region.Area(), 0);
}

}  // namespace
