// The judge: a line's pixels in DrawLine's order, each seen or not against a hand-made front buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PixelSet.h"
#include "view/EdgeJudge.h"
#include "view/FrontBuffer.h"
#include "view/View3D.h"

using namespace surfplot;
using surfplot::testing_view::TPixel;

namespace {

// Side of the square front buffer and of the reference raster; every test line stays within 0 to
// 9.
constexpr int Size = 10;

// Records each pixel handed to it, in order, with whether it was seen.
struct TRecordingSink {
    using TRow = std::int64_t;
    // Every pixel handed over, in walk order, stored as (column, row) with its seen flag.
    std::vector<std::pair<TPixel, bool>> Pixels;

    // The row handle is the row number itself, so Pixel receives plain row numbers back.
    TRow RowAt(std::int64_t row) const { return row; }
    void Pixel(TRow row, std::int64_t column, bool seen)
    {
        Pixels.push_back({{static_cast<int>(column), static_cast<int>(row)}, seen});
    }
};

// The columns, in order, of the pixels seen.
std::vector<int> SeenColumns(const TRecordingSink& sink)
{
    std::vector<int> columns;
    for (const auto& [pixel, seen] : sink.Pixels) {
        if (seen) columns.push_back(pixel.first);
    }
    return columns;
}

// Columns first to last inclusive, e.g. Columns(8, 9) gives {8, 9}.
std::vector<int> Columns(int first, int last)
{
    std::vector<int> columns;
    for (int c = first; c <= last; ++c) columns.push_back(c);
    return columns;
}

TEST(EdgeJudge, JudgesEachPixelAgainstTheTriangleInFront)
{
    // Triangle 0 covers the pixels with column + row <= 9, its depth 0.01 per column.
    TFrontBuffer front;
    front.Resize(Size, Size);
    // The depth plane through these corners rises 0.01 per column and is flat along rows, so at
    // (4, 2) it is 0.04.
    const TDepthPoint a{0, 0, 0.0}, b{9, 0, 0.09}, c{0, 9, 0.0};
    std::vector<TDepthPlane> planes(1);
    ASSERT_TRUE(DepthPlaneThrough(a, b, c, planes[0]));
    // Marks every pixel the triangle covers with index 0; the judge then compares against
    // planes[0].
    front.Cover(a, b, c, 0);

    struct TCase {
        std::string Name;
        double DepthBelowPlane;  // how far the edge lies behind the triangle's plane
        std::int32_t Own;
        std::vector<int> Seen;
    };
    // The edge runs along row 2 from column 0 to 9: columns 0 to 7 are covered.
    const std::vector<TCase> cases = {
        {"in front of the triangle", -0.5, TFrontBuffer::NoTriangle, Columns(0, 9)},
        {"on its plane", 0.0, TFrontBuffer::NoTriangle, Columns(0, 9)},
        {"behind by less than two pixels' depth", 0.015, TFrontBuffer::NoTriangle, Columns(0, 9)},
        {"behind by more than two pixels' depth", 0.03, TFrontBuffer::NoTriangle, Columns(8, 9)},
        {"far behind", 5.0, TFrontBuffer::NoTriangle, Columns(8, 9)},
        {"far behind its own triangle", 5.0, 0, Columns(0, 9)},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        // Subtracting the offset puts the edge that far behind the plane at every column; with
        // 0.03, column 4 sits at 0.01 against the plane's 0.04.
        const TDepthPoint from{0, 2, 0.0 - k.DepthBelowPlane};
        const TDepthPoint to{9, 2, 0.09 - k.DepthBelowPlane};
        // A judge whose own triangle is 0 does not let that triangle hide it, which is why the
        // last case sees all ten columns.
        const TEdgeJudge judge(from, to, k.Own, TFrontBuffer::NoTriangle, planes.data());
        TRecordingSink sink;
        WalkJudged(TPixelPoint{0, 2}, TPixelPoint{9, 2}, judge, front, sink);
        EXPECT_EQ(SeenColumns(sink), k.Seen);
    }
}

TEST(EdgeJudge, WalksDrawLinesPixelsFromItsStart)
{
    TFrontBuffer front;
    front.Resize(Size, Size);
    const std::vector<std::pair<TPixelPoint, TPixelPoint>> lines = {
        {{0, 0}, {9, 3}}, {{1, 9}, {4, 0}}, {{5, 8}, {5, 1}}, {{2, 2}, {7, 7}}, {{0, 6}, {9, 6}}, {{3, 3}, {3, 3}},
    };
    for (const auto& [start, end] : lines) {
        SCOPED_TRACE(::testing::Message() << start << " to " << end);
        // The walk must start at start for the front-pixel check below to hold; these lines are
        // chosen so it does.
        ASSERT_FALSE(WalksFromSecondEnd(start, end));
        const TDepthPoint a{double(start.Column), double(start.Row), 0.0};
        const TDepthPoint b{double(end.Column), double(end.Row), 0.0};
        // The buffer covers nothing, so no planes are passed.
        const TEdgeJudge judge(a, b, TFrontBuffer::NoTriangle, TFrontBuffer::NoTriangle, nullptr);
        TRecordingSink sink;
        WalkJudged(start, end, judge, front, sink);

        TView3D view;
        view.SetImageSize(Size, Size);
        // A white background makes the pixels DrawLine paints the only ones DrawnPixels reports.
        view.FillImage(255, 255, 255);
        view.DrawLine(start, end, testing_view::Pen.Red, testing_view::Pen.Green, testing_view::Pen.Blue);
        testing_view::TPixelSet walked;
        for (const auto& [pixel, seen] : sink.Pixels) {
            walked.insert(pixel);
            EXPECT_TRUE(seen);  // nothing is in front
        }
        EXPECT_EQ(walked, testing_view::DrawnPixels(view.Image));
        // Equal counts show that no pixel was visited twice, including the single-pixel line from
        // (3, 3) to (3, 3).
        EXPECT_EQ(walked.size(), sink.Pixels.size());
        ASSERT_FALSE(sink.Pixels.empty());
        EXPECT_EQ(sink.Pixels.front().first, TPixel(start.Column, start.Row));
    }
}

}  // namespace
