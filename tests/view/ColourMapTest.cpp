// The colour maps' tables and the colour of a segment by its heights: the map's ends and middle,
// the centring of a diverging map on 0, an empty span, and the darkened underside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "view/ColourMap.h"
#include "view/HeightColours.h"

namespace surfplot {

// Declared in the surfplot namespace so argument-dependent lookup finds it when gtest prints a
// failing TColor; each channel is streamed as an int, so it shows as a number.
inline std::ostream& operator<<(std::ostream& out, TColor colour)
{
    return out << "(" << int{colour.Red} << ", " << int{colour.Green} << ", " << int{colour.Blue} << ")";
}

}  // namespace surfplot

using namespace surfplot;

namespace {

// Stands for an undefined position or height: ColourAt must still pick an entry for it, and
// SampledHeights must skip it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const TColourMap& Viridis() { return ColourMapOf(TColourMapName::Viridis); }
const TColourMap& CoolWarm() { return ColourMapOf(TColourMapName::CoolWarm); }

TEST(ColourMap, TablesHoldThePublishedColours)
{
    ASSERT_EQ(Viridis().Colours.size(), 256u);
    // Cool-warm's 257 entries put entry 128 exactly halfway, with 128 entries on each side, so its
    // grey middle is an entry of its own.
    ASSERT_EQ(CoolWarm().Colours.size(), 257u);
    EXPECT_FALSE(Viridis().Diverging);
    EXPECT_TRUE(CoolWarm().Diverging);
    // Viridis's published fractions rounded.
    EXPECT_EQ(Viridis().Colours[0], (TColor{68, 1, 84}));
    EXPECT_EQ(Viridis().Colours[128], (TColor{33, 145, 140}));
    EXPECT_EQ(Viridis().Colours[255], (TColor{253, 231, 37}));
    // Cool-warm's end points and grey middle exactly, and its entries that fall on the first
    // entries of Moreland's published 33-colour table (every eighth) within one level a channel:
    // the published table was made with other rounding of the same conversions.
    EXPECT_EQ(CoolWarm().Colours[0], (TColor{59, 76, 192}));
    EXPECT_EQ(CoolWarm().Colours[128], (TColor{221, 221, 221}));
    EXPECT_EQ(CoolWarm().Colours[256], (TColor{180, 4, 38}));
    const TColor published[] = {{59, 76, 192},   {68, 90, 204},   {77, 104, 215},  {87, 117, 225},
                                {98, 130, 234},  {108, 142, 241}, {119, 154, 247}, {130, 165, 251},
                                {141, 176, 254}, {152, 185, 255}, {163, 194, 255}};
    for (int k = 0; k < 11; ++k) {
        const TColor ours = CoolWarm().Colours[8 * k];
        const TColor theirs = published[k];
        EXPECT_LE(std::abs(ours.Red - theirs.Red), 1) << k << ": " << ours;
        EXPECT_LE(std::abs(ours.Green - theirs.Green), 1) << k << ": " << ours;
        EXPECT_LE(std::abs(ours.Blue - theirs.Blue), 1) << k << ": " << ours;
    }
}

TEST(ColourMap, PositionTakesTheNearestEntryWithinTheMap)
{
    struct TCase {
        double Position;
        int Entry;
    };
    // A position is scaled by 255 and rounded, then clamped to the table: 0.5 gives 127.5, rounded
    // to 128; 0.4/255 gives 0.4, rounded to 0; -3 and 7 clamp to the ends; NaN falls to entry 0.
    const TCase cases[] = {
        {0.0, 0}, {1.0, 255}, {0.5, 128}, {-3.0, 0}, {7.0, 255}, {NaN, 0}, {1.0 / 255.0, 1}, {0.4 / 255.0, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(ColourAt(Viridis(), c.Position), Viridis().Colours[c.Entry]) << c.Position;
}

TEST(HeightColours, SegmentTakesTheMapsColourAtItsMeanHeight)
{
    struct TCase {
        const char* Name;
        const TColourMap& Map;
        THeightSpan Span;
        double ZA;
        double ZB;
        int Entry;
    };
    // Worked cases: "a quarter" has mean 1 over span 0 to 4, position 0.25, 63.75, rounded to 64.
    // For cool-warm over -1 to 3 the larger bound 3 sets the scale about 0, so -1 sits at 0.5 -
    // 1/6 = 1/3 of 256, about 85.3, rounded to 85. -50 counts as the bound 0, so the mean is 5 and
    // the position is 0.5. In the last case the span's width overflows a double, yet the top still
    // reaches the last entry.
    const TCase cases[] = {
        {"lowest", Viridis(), {-2.0, 6.0}, -2.0, -2.0, 0},
        {"highest", Viridis(), {-2.0, 6.0}, 6.0, 6.0, 255},
        {"middle as a mean of the ends", Viridis(), {-2.0, 6.0}, -2.0, 6.0, 128},
        {"middle as a level segment", Viridis(), {-2.0, 6.0}, 2.0, 2.0, 128},
        {"a quarter", Viridis(), {0.0, 4.0}, 0.5, 1.5, 64},
        {"empty span", Viridis(), {3.0, 3.0}, 3.0, 3.0, 128},
        {"empty span at 0", CoolWarm(), {0.0, 0.0}, 0.0, 0.0, 128},
        {"ends beyond the span count as its bounds", Viridis(), {0.0, 10.0}, -50.0, 10.0, 128},
        {"cool-warm both signs: 0 in the middle", CoolWarm(), {-1.0, 3.0}, 0.0, 0.0, 128},
        {"cool-warm both signs: the larger bound at the end", CoolWarm(), {-1.0, 3.0}, 3.0, 3.0, 256},
        {"cool-warm both signs: the smaller bound short of it", CoolWarm(), {-1.0, 3.0}, -1.0, -1.0, 85},
        {"cool-warm one sign: spread over the span", CoolWarm(), {1.0, 3.0}, 1.0, 1.0, 0},
        {"cool-warm one sign: its middle", CoolWarm(), {-3.0, -1.0}, -2.0, -2.0, 128},
        {"heights beyond the doubles' differences", Viridis(), {-1e308, 1e308}, 1e308, 1e308, 255},
    };
    for (const TCase& c : cases) {
        const THeightColours colours(c.Map, c.Span);
        EXPECT_EQ(colours.Top(c.ZA, c.ZB), c.Map.Colours[c.Entry]) << c.Name;
        // The colour depends only on the mean, so swapping the segment's ends must not change it.
        EXPECT_EQ(colours.Top(c.ZB, c.ZA), colours.Top(c.ZA, c.ZB)) << c.Name;
        EXPECT_EQ(colours.Underside(c.ZA, c.ZB), Darkened(c.Map.Colours[c.Entry])) << c.Name;
    }
}

TEST(HeightColours, UndersideIsEachChannelTimesSixTenthsRounded)
{
    struct TCase {
        TColor Colour;
        TColor Darker;
    };
    // Rounding to nearest, not truncation, is checked: 253 × 0.6 = 151.8 becomes 152, and 3 × 0.6
    // = 1.8 becomes 2.
    const TCase cases[] = {
        {{255, 255, 255}, {153, 153, 153}},
        {{68, 1, 84}, {41, 1, 50}},  // 40.8, 0.6, 50.4
        {{0, 2, 3}, {0, 1, 2}},      // 1.2, 1.8
        {{253, 231, 37}, {152, 139, 22}},
    };
    for (const TCase& c : cases) EXPECT_EQ(Darkened(c.Colour), c.Darker) << c.Colour;
}

TEST(HeightColours, SpanOfTheSampledDefinedHeightsAndItsClippedForm)
{
    TSurfaceGrid grid;
    grid.Reset({0.0, 1.0, 2.0}, {0.0, 1.0});
    // Curves run along y, two values each: the first two curves hold 4, NaN, -3 and 8, and the
    // unsampled third holds ±100, which must not widen the span.
    grid.ZValues = {4.0, NaN, -3.0, 8.0, 100.0, -100.0};
    grid.SampledCurves = 2;  // the third curve's values are not part of the picture
    EXPECT_EQ(SampledHeights(grid), (THeightSpan{-3.0, 8.0}));
    grid.SampledCurves = 0;
    // With nothing sampled the span falls back to 0 to 0.
    EXPECT_EQ(SampledHeights(grid), (THeightSpan{0.0, 0.0}));

    struct TCase {
        const char* Name;
        THeightRange Range;
        THeightSpan Clipped;
    };
    // A bound inside the heights replaces that end; a bound beyond them leaves the end as it is; a
    // high bound below every height collapses the span to that bound at both ends.
    const TCase cases[] = {
        {"no bound", {}, {-3.0, 8.0}},
        {"both bounds inside", {.Low = -1.0, .High = 2.0}, {-1.0, 2.0}},
        {"a bound beyond the heights", {.Low = -10.0, .High = std::nullopt}, {-3.0, 8.0}},
        {"every height above the range", {.Low = std::nullopt, .High = -5.0}, {-5.0, -5.0}},
    };
    for (const TCase& c : cases) EXPECT_EQ(ClippedHeights({-3.0, 8.0}, c.Range), c.Clipped) << c.Name;
}

}  // namespace
