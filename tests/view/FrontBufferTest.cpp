// The triangle buffer: which pixel centres a triangle covers, the last triangle winning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/FrontBuffer.h"

using namespace surfplot;

namespace {

constexpr int Width = 40;
constexpr int Height = 30;

// The pixels holding `index`, as a picture of '#' and '.', row by row.
template <class TBuffer>
std::string CoverageOf(const TBuffer& buffer, std::int32_t index)
{
    std::string picture;
    for (int r = 0; r < Height; ++r) {
        for (int c = 0; c < Width; ++c) picture += buffer.FrontAt(c, r) == index ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

// Whether the point (c, r) lies on the inner side of the edge from a to b, or on it, exactly, for
// corners in the order that gives a positive area.
bool OnInnerSide(const TDepthPoint& a, const TDepthPoint& b, double c, double r)
{
    return (b.Column - a.Column) * (r - a.Row) - (b.Row - a.Row) * (c - a.Column) >= 0;
}

std::string Filled()
{
    std::string all;
    for (int r = 0; r < Height; ++r) all += std::string(Width, '#') + "\n";
    return all;
}

struct TTriangleCase {
    std::string Name;
    TDepthPoint A;
    TDepthPoint B;
    TDepthPoint C;
};

TEST(FrontBuffer, CoversExactlyTheCentresInsideEitherOrientation)
{
    const TTriangleCase rows[] = {
        {"small", {2.3, 1.7, 0}, {17.9, 4.2, 0}, {6.1, 21.4, 0}},
        {"corners on centres", {5, 5, 0}, {25, 5, 0}, {5, 25, 0}},
        {"level bottom", {3.5, 20, 0}, {30.5, 20, 0}, {12.2, 2.1, 0}},
        {"thin", {0.2, 0.3, 0}, {39.7, 28.9, 0}, {0.4, 0.9, 0}},
        {"past the raster", {-50.5, -10.2, 0}, {90.7, 5.5, 0}, {10.1, 80.3, 0}},
    };
    for (const TTriangleCase& row : rows) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(row.Name + (reversed ? ", reversed" : ""));
            TFrontBuffer buffer;
            buffer.Resize(Width, Height);
            if (reversed) buffer.Cover(row.A, row.C, row.B, 7);
            else buffer.Cover(row.A, row.B, row.C, 7);
            // The exact test, with the corners in counterclockwise order (rows grow downward).
            const double area = (row.B.Column - row.A.Column) * (row.C.Row - row.A.Row) -
                                (row.B.Row - row.A.Row) * (row.C.Column - row.A.Column);
            const TDepthPoint& b = area > 0 ? row.B : row.C;
            const TDepthPoint& c = area > 0 ? row.C : row.B;
            std::string expected;
            for (int r = 0; r < Height; ++r) {
                for (int col = 0; col < Width; ++col) {
                    const bool inside = OnInnerSide(row.A, b, col, r) && OnInnerSide(b, c, col, r) &&
                                        OnInnerSide(c, row.A, col, r);
                    expected += inside ? '#' : '.';
                }
                expected += '\n';
            }
            EXPECT_EQ(CoverageOf(buffer, 7), expected);
        }
    }
}

// Two triangles sharing a diagonal leave no centre of their square uncovered, the diagonal's
// centres included; the later one holds the centres they share.
TEST(FrontBuffer, TrianglesSharingAnEdgeLeaveNoGapAndTheLaterWins)
{
    TFrontBuffer buffer;
    buffer.Resize(Width, Height);
    const TDepthPoint p00{3, 2, 0}, p10{33, 2, 0}, p11{33, 26, 0}, p01{3, 26, 0};
    buffer.Cover(p00, p10, p11, 1);
    buffer.Cover(p00, p11, p01, 2);
    for (int r = 0; r < Height; ++r) {
        for (int c = 0; c < Width; ++c) {
            const bool inSquare = c >= 3 && c <= 33 && r >= 2 && r <= 26;
            EXPECT_EQ(buffer.FrontAt(c, r) != TFrontBuffer::NoTriangle, inSquare) << c << ", " << r;
        }
    }
    EXPECT_EQ(buffer.FrontAt(3, 2), 2);    // on the diagonal: both cover it
    EXPECT_EQ(buffer.FrontAt(33, 26), 2);
    EXPECT_EQ(buffer.FrontAt(33, 2), 1);   // a corner of the first only
}

TEST(FrontBuffer, FarCornersAndClear)
{
    TFrontBuffer buffer;
    buffer.Resize(Width, Height);
    buffer.Cover({-2e9, -2e9, 0}, {2e9, -2e9, 0}, {0, 2e9, 0}, 4);
    EXPECT_EQ(CoverageOf(buffer, 4), Filled());
    // A triangle with no area covers nothing, even on the raster.
    buffer.Cover({1, 1, 0}, {20, 20, 0}, {10, 10, 0}, 5);
    EXPECT_EQ(CoverageOf(buffer, 5).find('#'), std::string::npos);
    buffer.Clear();
    EXPECT_EQ(CoverageOf(buffer, TFrontBuffer::NoTriangle), Filled());
}

// Limited to a box, a triangle covers the centres it covers otherwise that lie in the box, and
// nothing else; Resize lifts the limit.
TEST(FrontBuffer, LimitedToABox)
{
    const TDepthPoint a{-50.5, -10.2, 0};
    const TDepthPoint b{90.7, 5.5, 0};
    const TDepthPoint c{10.1, 80.3, 0};
    TFrontBuffer whole;
    whole.Resize(Width, Height);
    whole.Cover(a, b, c, 3);
    const TPixelBox box{7, 4, 22, 13};
    TFrontBuffer limited;
    limited.Resize(Width, Height);
    limited.LimitTo(box);
    limited.Cover(a, b, c, 3);
    const auto inBox = [&](int column, int row) {
        return column >= box.Left && column <= box.Right && row >= box.Top && row <= box.Bottom;
    };
    int mismatches = 0;
    for (int r = 0; r < Height; ++r) {
        for (int col = 0; col < Width; ++col) {
            const std::int32_t expected = inBox(col, r) ? whole.FrontAt(col, r) : TFrontBuffer::NoTriangle;
            mismatches += limited.FrontAt(col, r) != expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    limited.Resize(Width, Height);
    limited.Cover(a, b, c, 3);
    EXPECT_EQ(CoverageOf(limited, 3), CoverageOf(whole, 3));
}

// The 16-bit buffer holds the same triangles at the same pixels as the 32-bit one, up to its
// largest index, and sizing either again for the same raster leaves nothing in front.
TEST(FrontBuffer, SixteenBitIndicesCoverAsThirtyTwoBitOnes)
{
    const std::int32_t largest = static_cast<std::int32_t>(TSmallFrontBuffer::Capacity) - 1;
    const TTriangleCase rows[] = {
        {"small", {2.3, 1.7, 0}, {17.9, 4.2, 0}, {6.1, 21.4, 0}},
        {"wide and level", {-3.5, 20, 0}, {45.5, 20, 0}, {12.2, 2.1, 0}},
        {"thin", {0.2, 0.3, 0}, {39.7, 28.9, 0}, {0.4, 0.9, 0}},
        {"past the raster", {-50.5, -10.2, 0}, {90.7, 5.5, 0}, {10.1, 80.3, 0}},
    };
    TSmallFrontBuffer small;
    TFrontBuffer large;
    small.Resize(Width, Height);
    large.Resize(Width, Height);
    std::int32_t index = largest;
    for (const TTriangleCase& row : rows) {
        SCOPED_TRACE(row.Name);
        small.Cover(row.A, row.B, row.C, index);
        large.Cover(row.A, row.B, row.C, index);
        EXPECT_EQ(CoverageOf(small, index), CoverageOf(large, index));
        EXPECT_EQ(CoverageOf(small, TFrontBuffer::NoTriangle), CoverageOf(large, TFrontBuffer::NoTriangle));
        index = index == largest ? 0 : index + 1;
    }
    ASSERT_NE(CoverageOf(small, TFrontBuffer::NoTriangle), Filled());
    small.Resize(Width, Height);
    large.Resize(Width, Height);
    EXPECT_EQ(CoverageOf(small, TFrontBuffer::NoTriangle), Filled());
    EXPECT_EQ(CoverageOf(large, TFrontBuffer::NoTriangle), Filled());
}

TEST(FrontBuffer, DepthPlaneThroughThreeCorners)
{
    TDepthPlane plane;
    ASSERT_TRUE(DepthPlaneThrough({1, 2, 0.5}, {5, 2, 0.9}, {1, 10, 0.1}, plane));
    EXPECT_DOUBLE_EQ(plane.DepthAt(1, 2), 0.5);
    EXPECT_DOUBLE_EQ(plane.DepthAt(5, 2), 0.9);
    EXPECT_DOUBLE_EQ(plane.DepthAt(1, 10), 0.1);
    EXPECT_DOUBLE_EQ(plane.DepthAt(5, 10), 0.5);
    EXPECT_FALSE(DepthPlaneThrough({1, 1, 0}, {2, 2, 1}, {3, 3, 2}, plane));  // on one line
}

}  // namespace
