/*
 * Checks TView3D::DrawLine pixel by pixel. It covers hand-listed segments, segments with an end
 * off the raster, the byte order of the colour, the row padding, and thousands of random segments
 * compared with ReferenceLine, an exact rational model of the same line. DrawOnWhite is the common
 * path: it refills the raster white, draws with the test pen and reads back the set of pixels
 * drawn, so one view can be reused between segments. Each drawing test also draws every segment
 * with its ends swapped and expects the same set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PixelSet.h"
#include "view/View3D.h"

using namespace surfplot;
using namespace surfplot::testing_view;

namespace {

// Fills the view white, draws the one line with the test pen and reads back what it set.
TPixelSet DrawOnWhite(TView3D& view, TPixelPoint p, TPixelPoint q)
{
    view.FillImage(255, 255, 255);
    view.DrawLine(p, q, Pen.Red, Pen.Green, Pen.Blue);
    return DrawnPixels(view.Image);
}

TPixelSet DrawOnWhite(int width, int height, TPixelPoint p, TPixelPoint q)
{
    TView3D view;
    view.SetImageSize(width, height);
    return DrawOnWhite(view, p, q);
}

// The line by its definition, in exact rational arithmetic: one pixel per step along the longer
// axis, and across it the exact line's value rounded to nearest, an exact half going back toward
// the left end's value.
TPixelSet ReferenceLine(TPixelPoint p, TPixelPoint q)
{
    // Putting the ends in column order makes dc non-negative and fixes which end a rounding tie
    // falls back toward, so both orders of the ends give one set.
    if (q.Column < p.Column) std::swap(p, q);
    // The differences and the products k * dc below are taken in 64 bits, so they cannot overflow
    // int.
    const std::int64_t dc = std::int64_t{q.Column} - p.Column;
    const std::int64_t dr = std::int64_t{q.Row} - p.Row;
    const std::int64_t rowSign = dr < 0 ? -1 : 1;
    const std::int64_t rows = dr < 0 ? -dr : dr;
    // numerator / denominator to the nearest integer, halves down; both are non-negative.
    const auto nearest = [](std::int64_t numerator, std::int64_t denominator) {
        const std::int64_t whole = numerator / denominator;
        // Rounds up only when the remainder is more than half: 6 / 4 gives 1 with remainder 2, and
        // 2 * 2 = 4 is not > 4, so 1.5 rounds to 1.
        return whole + (2 * (numerator - whole * denominator) > denominator ? 1 : 0);
    };
    TPixelSet pixels;
    // Steep: one pixel per row. For (0, 0) to (2, 4), rows = 4 and dc = 2, so k = 1 gives column
    // nearest(2, 4) = 0 and k = 3 gives nearest(6, 4) = 1, as in the "steep down" case.
    if (rows > dc) {
        for (std::int64_t k = 0; k <= rows; ++k) {
            pixels.insert({static_cast<int>(p.Column + nearest(k * dc, rows)), static_cast<int>(p.Row + rowSign * k)});
        }
    } else if (dc == 0) {
        pixels.insert({p.Column, p.Row});
    } else {
        for (std::int64_t k = 0; k <= dc; ++k) {
            pixels.insert({static_cast<int>(p.Column + k), static_cast<int>(p.Row + rowSign * nearest(k * rows, dc))});
        }
    }
    return pixels;
}

struct TLineCase {
    std::string Name;
    int Width;
    int Height;
    TPixelPoint P;
    TPixelPoint Q;
    std::vector<TPixel> Expected;
};

TEST(DrawLine, SetsExactlyTheListedPixelsEitherWayRound)
{
    // In the tie cases, such as (0, 0) to (4, 2), the exact row at column 1 is 0.5 and the pixel
    // stays in row 0. The 600 x 500 rows check that the last column and row are drawn.
    const TLineCase rows[] = {
        {"shallow down, halves stay in the row", 6, 5, {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"shallow down", 6, 5, {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {"steep down", 6, 5, {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"shallow up", 6, 5, {0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
        {"steep up", 6, 5, {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {"vertical", 6, 5, {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}, {3, 1}}},
        {"horizontal", 6, 5, {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"diagonal down", 6, 5, {1, 0}, {5, 4}, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}},
        {"diagonal up", 6, 5, {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {"single pixel", 6, 5, {2, 3}, {2, 3}, {{2, 3}}},
        {"whole raster, one pixel", 1, 1, {0, 0}, {0, 0}, {{0, 0}}},
        {"bottom right corner", 600, 500, {599, 499}, {599, 499}, {{599, 499}}},
        {"steep up into the right edge", 600, 500, {597, 499}, {599, 496}, {{597, 499}, {598, 498}, {598, 497}, {599, 496}}},
        {"shallow up from the bottom left", 600, 500, {0, 499}, {5, 497},
         {{0, 499}, {1, 499}, {2, 498}, {3, 498}, {4, 497}, {5, 497}}},
        {"along the top edge", 600, 500, {599, 0}, {594, 0}, {{594, 0}, {595, 0}, {596, 0}, {597, 0}, {598, 0}, {599, 0}}},
        {"down the left edge", 600, 500, {0, 495}, {0, 499}, {{0, 495}, {0, 496}, {0, 497}, {0, 498}, {0, 499}}},
    };
    for (const TLineCase& row : rows) {
        SCOPED_TRACE(row.Name);
        const TPixelSet expected(row.Expected.begin(), row.Expected.end());
        EXPECT_EQ(DrawOnWhite(row.Width, row.Height, row.P, row.Q), expected) << "from " << row.P << " to " << row.Q;
        EXPECT_EQ(DrawOnWhite(row.Width, row.Height, row.Q, row.P), expected) << "from " << row.Q << " to " << row.P;
    }
}

TEST(DrawLine, LeavesOutASegmentWithAnEndOffTheRaster)
{
    // Each row pairs an end on the 600 x 500 raster with one just or far off it, and the whole
    // segment must be left out, not clipped. The int32 extremes give end differences that do not
    // fit in 32 bits.
    constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    const struct {
        TPixelPoint Outside;
        TPixelPoint Inside;
    } rows[] = {
        {{600, 10}, {10, 10}},  {{-1, 10}, {10, 10}},   {{10, 500}, {10, 10}},    {{10, -1}, {10, 10}},
        {{600, 499}, {599, 499}}, {{599, 500}, {599, 499}}, {{-1, 0}, {0, 0}},    {{0, -1}, {0, 0}},
        {{-1, -1}, {600, 500}}, {{Smallest, Smallest}, {Largest, Largest}}, {{Largest, 0}, {0, 0}},
        {{0, Smallest}, {0, 0}},
    };
    TView3D view;
    view.SetImageSize(600, 500);
    for (const auto& row : rows) {
        EXPECT_EQ(DrawOnWhite(view, row.Outside, row.Inside), TPixelSet{}) << row.Outside << " to " << row.Inside;
        EXPECT_EQ(DrawOnWhite(view, row.Inside, row.Outside), TPixelSet{}) << row.Inside << " to " << row.Outside;
    }
}

TEST(DrawLine, WritesBlueGreenRedInMemoryOrder)
{
    const struct {
        TColor Color;
        std::uint8_t Bytes[3];
    } rows[] = {{{255, 0, 0}, {0, 0, 255}}, {{0, 255, 0}, {0, 255, 0}}, {{1, 2, 3}, {3, 2, 1}}};
    // Colours are given red, green, blue but land in memory blue first, so {1, 2, 3} is stored as
    // 3, 2, 1 in each of the three pixels drawn.
    for (const auto& row : rows) {
        TView3D view;
        view.SetImageSize(4, 3);
        view.FillImage(255, 255, 255);
        view.DrawLine({1, 1}, {3, 1}, row.Color.Red, row.Color.Green, row.Color.Blue);
        for (int c = 1; c <= 3; ++c) {
            const std::uint8_t* pixel = view.Image.Row(1) + 3 * c;
            EXPECT_EQ(std::vector<int>(pixel, pixel + 3), std::vector<int>(row.Bytes, row.Bytes + 3))
                << "colour " << int{row.Color.Red} << ", " << int{row.Color.Green} << ", " << int{row.Color.Blue}
                << " at column " << c;
        }
    }
}

// A width of 17 pixels leaves one byte of padding at the end of each 52-byte row.
TEST(DrawLine, NeverTouchesTheRowPadding)
{
    TView3D view;
    view.SetImageSize(17, 13);
    view.FillImage(255, 255, 255);
    std::vector<std::uint8_t> padding;
    // 17 pixels take bytes 0 to 50 of each row, so byte 51 is padding; its value is recorded
    // before drawing, whatever FillImage left there.
    for (int r = 0; r < 13; ++r) padding.push_back(view.Image.Row(r)[51]);

    // Every line touches the last column, 16, where a write one pixel too far would land in the
    // padding.
    const TPixelPoint lines[][2] = {{{16, 0}, {16, 12}}, {{0, 0}, {16, 12}}, {{0, 12}, {16, 0}},
                                    {{0, 5}, {16, 5}},   {{10, 0}, {16, 12}}, {{16, 12}, {0, 11}}};
    for (const auto& line : lines) view.DrawLine(line[0], line[1], Pen.Red, Pen.Green, Pen.Blue);
    for (int r = 0; r < 13; ++r) EXPECT_EQ(view.Image.Row(r)[51], padding[r]) << "row " << r;
    // Confirms that the vertical line in column 16 was drawn, so the unchanged padding cannot come
    // from nothing having been drawn.
    EXPECT_TRUE(DrawnPixels(view.Image).contains({16, 7}));
}

// Random segments on a full-size and a small raster, half of them short, so that every case of
// the table and both edges come up often.
TEST(DrawLine, MatchesTheExactLineAndIgnoresTheOrderOfTheEnds)
{
    const struct {
        int Width;
        int Height;
        int Segments;
    } rasters[] = {{600, 500, 400}, {17, 13, 3000}};
    // A fixed seed makes each run draw the same segments, so a failure can be repeated.
    std::mt19937 random(20240607);
    for (const auto& raster : rasters) {
        TView3D view;
        view.SetImageSize(raster.Width, raster.Height);
        std::uniform_int_distribution<int> column(0, raster.Width - 1);
        std::uniform_int_distribution<int> row(0, raster.Height - 1);
        std::uniform_int_distribution<int> nearby(-6, 6);
        for (int k = 0; k < raster.Segments; ++k) {
            const TPixelPoint p{column(random), row(random)};
            TPixelPoint q{column(random), row(random)};
            // Every second segment ends within 6 pixels of its start, clamped onto the raster,
            // which gives many short and one-pixel segments.
            if (k % 2 == 1) {
                q = {std::clamp(p.Column + nearby(random), 0, raster.Width - 1),
                     std::clamp(p.Row + nearby(random), 0, raster.Height - 1)};
            }
            const TPixelSet forward = DrawOnWhite(view, p, q);
            const TPixelSet backward = DrawOnWhite(view, q, p);
            const TPixelSet expected = ReferenceLine(p, q);
            ASSERT_EQ(forward, expected) << "from " << p << " to " << q;
            ASSERT_EQ(backward, forward) << "from " << q << " to " << p;
            const std::size_t longer = std::max(std::abs(q.Column - p.Column), std::abs(q.Row - p.Row));
            // One pixel per step along the longer axis and no more: (0, 0) to (5, 2) has 6 pixels.
            ASSERT_EQ(forward.size(), longer + 1) << "from " << p << " to " << q;
        }
    }
}

}  // namespace
