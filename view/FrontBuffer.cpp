#include "view/FrontBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numeric/SpanFill.h"

namespace surfplot {

namespace {

// Pixel centres on a triangle's edge belong to it even when rounding puts them a hair outside:
// two triangles that share an edge then leave no centre between them uncovered.
constexpr double EdgeSlack = 1e-7;

// Fixed-point columns: 32 bits of fraction, for columns and steps below 2^20 in magnitude.
constexpr double FixedOne = 4294967296.0;
constexpr std::int64_t FixedFraction = (std::int64_t{1} << 32) - 1;
constexpr double FixedRange = 1048576.0;

}  // namespace

bool DepthPlaneThrough(const TDepthPoint& a, const TDepthPoint& b, const TDepthPoint& c, TDepthPlane& plane)
{
    const double abColumns = b.Column - a.Column;
    const double abRows = b.Row - a.Row;
    const double acColumns = c.Column - a.Column;
    const double acRows = c.Row - a.Row;
    const double area = abColumns * acRows - abRows * acColumns;  // twice the signed area
    if (area == 0.0 || !std::isfinite(area)) return false;
    const double abDepth = b.Depth - a.Depth;
    const double acDepth = c.Depth - a.Depth;
    plane.PerColumn = (abDepth * acRows - acDepth * abRows) / area;
    plane.PerRow = (abColumns * acDepth - acColumns * abDepth) / area;
    plane.Column0 = a.Column;
    plane.Row0 = a.Row;
    plane.Depth0 = a.Depth;
    return std::isfinite(plane.PerColumn) && std::isfinite(plane.PerRow);
}

template <class TIndex>
void TFrontBufferOf<TIndex>::Resize(int width, int height)
{
    coverable_ = {0, 0, width - 1, height - 1};
    if (width == width_ && height == height_) {
        Clear();
        return;
    }
    width_ = width;
    height_ = height;
    triangles_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + SpanBlock - 1, NoTriangle);
    touched_ = {};
}

template <class TIndex>
void TFrontBufferOf<TIndex>::LimitTo(const TPixelBox& box)
{
    coverable_ = box.Within({0, 0, width_ - 1, height_ - 1});
}

template <class TIndex>
void TFrontBufferOf<TIndex>::Clear()
{
    for (int row = touched_.Top; row <= touched_.Bottom; ++row) {
        TIndex* first = triangles_.data() + static_cast<std::size_t>(row) * width_;
        std::fill(first + touched_.Left, first + touched_.Right + 1, NoTriangle);
    }
    touched_ = {};
}

// Row by row from the top corner down, in two parts, above and below the middle corner: each row's
// span lies between the long edge from the top corner to the bottom one and the short edge of
// that part.
template <class TIndex>
void TFrontBufferOf<TIndex>::Cover(const TDepthPoint& a, const TDepthPoint& b, const TDepthPoint& c, std::int32_t index)
{
    const TDepthPoint* corner[3] = {&a, &b, &c};
    if (corner[1]->Row < corner[0]->Row) std::swap(corner[0], corner[1]);
    if (corner[2]->Row < corner[1]->Row) std::swap(corner[1], corner[2]);
    if (corner[1]->Row < corner[0]->Row) std::swap(corner[0], corner[1]);
    const TDepthPoint& top = *corner[0];
    const TDepthPoint& middle = *corner[1];
    const TDepthPoint& bottom = *corner[2];

    // The coverable rows that the triangle reaches. The comparisons come before any conversion,
    // so corners far off the raster convert nothing out of range.
    const double firstRow = std::max<double>(coverable_.Top, std::ceil(top.Row));
    const double lastRow = std::min<double>(coverable_.Bottom, std::floor(bottom.Row));
    if (!(firstRow <= lastRow) || !(top.Row < bottom.Row)) return;
    const double area = (middle.Column - top.Column) * (bottom.Row - top.Row) -
                        (middle.Row - top.Row) * (bottom.Column - top.Column);
    if (area == 0.0) return;
    const double left = std::max<double>(coverable_.Left, std::ceil(std::min({a.Column, b.Column, c.Column}) - EdgeSlack));
    const double right =
        std::min<double>(coverable_.Right, std::floor(std::max({a.Column, b.Column, c.Column}) + EdgeSlack));
    if (!(left <= right)) return;
    touched_ = touched_.Joining({static_cast<int>(left), static_cast<int>(firstRow), static_cast<int>(right),
                                 static_cast<int>(lastRow)});
    // The long edge is on the right when the middle corner lies to its left.
    const bool longOnRight = area < 0.0;
    const auto number = static_cast<TIndex>(index);

    const double longSlope = (bottom.Column - top.Column) / (bottom.Row - top.Row);
    // The last row of the upper part; with a level top edge, that part has no rows of its own.
    const int middleRow = middle.Row > top.Row
                              ? static_cast<int>(std::clamp(std::floor(middle.Row), firstRow - 1.0, lastRow))
                              : static_cast<int>(firstRow) - 1;
    const auto longAt = [&](double row) { return top.Column + longSlope * (row - top.Row); };
    if (middleRow >= firstRow) {
        const double slope = (middle.Column - top.Column) / (middle.Row - top.Row);
        const double shortColumn = top.Column + slope * (firstRow - top.Row);
        const int first = static_cast<int>(firstRow);
        if (longOnRight) CoverRows(first, middleRow, shortColumn, slope, longAt(firstRow), longSlope, number);
        else CoverRows(first, middleRow, longAt(firstRow), longSlope, shortColumn, slope, number);
    }
    if (bottom.Row > middle.Row && middleRow < lastRow) {
        const double slope = (bottom.Column - middle.Column) / (bottom.Row - middle.Row);
        const double startRow = middleRow + 1.0;
        const double shortColumn = middle.Column + slope * (startRow - middle.Row);
        const int first = middleRow + 1;
        const int last = static_cast<int>(lastRow);
        if (longOnRight) CoverRows(first, last, shortColumn, slope, longAt(startRow), longSlope, number);
        else CoverRows(first, last, longAt(startRow), longSlope, shortColumn, slope, number);
    }
}

template <class TIndex>
void TFrontBufferOf<TIndex>::CoverRows(int firstRow, int lastRow, double leftColumn, double leftSlope,
                                       double rightColumn, double rightSlope, TIndex index)
{
    leftColumn -= EdgeSlack;
    rightColumn += EdgeSlack;
    const double rows = lastRow - firstRow;
    const double leftEnd = leftColumn + leftSlope * rows;
    const double rightEnd = rightColumn + rightSlope * rows;
    // Held apart from width_, which a store into the buffer could otherwise change for the compiler.
    const int width = width_;
    TIndex* rowStart = triangles_.data() + static_cast<std::size_t>(firstRow) * width;
    // Near the raster, the edges step in fixed point, 32 bits of fraction: integer additions and
    // shifts instead of conversions on every row. Edges that reach far off it step as reals.
    const auto fits = [](double value) { return std::fabs(value) < FixedRange; };
    if (fits(leftColumn) && fits(leftEnd) && fits(leftSlope) && fits(rightColumn) && fits(rightEnd) && fits(rightSlope)) {
        std::int64_t left = static_cast<std::int64_t>(leftColumn * FixedOne);
        std::int64_t right = static_cast<std::int64_t>(rightColumn * FixedOne);
        const std::int64_t leftStep = static_cast<std::int64_t>(leftSlope * FixedOne);
        const std::int64_t rightStep = static_cast<std::int64_t>(rightSlope * FixedOne);
        const std::int64_t firstColumn = coverable_.Left;
        const std::int64_t lastColumn = coverable_.Right;
        for (int row = firstRow; row <= lastRow; ++row, left += leftStep, right += rightStep, rowStart += width) {
            const std::int64_t first = std::max(firstColumn, (left + FixedFraction) >> 32);  // rounded up
            const std::int64_t last = std::min(lastColumn, right >> 32);                   // rounded down
            FillSpan(rowStart, first, last, index);
        }
        return;
    }
    const double firstColumn = coverable_.Left;
    const double lastColumn = coverable_.Right;
    for (int row = firstRow; row <= lastRow; ++row, leftColumn += leftSlope, rightColumn += rightSlope, rowStart += width) {
        // Clamped to the coverable columns before converting, so that far-off columns convert in
        // range.
        const double left = std::max(firstColumn, leftColumn);
        const double right = std::min(lastColumn, rightColumn);
        if (!(left <= right)) continue;
        const int whole = static_cast<int>(left);
        const int first = whole + (whole < left);  // the ceiling of a non-negative value
        const int last = static_cast<int>(right);
        FillSpan(rowStart, first, last, index);
    }
}

template class TFrontBufferOf<std::int16_t>;
template class TFrontBufferOf<std::int32_t>;

}  // namespace surfplot
