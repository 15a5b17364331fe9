#include "view/FrontBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace surfplot {

namespace {

// Pixel centres on a triangle's edge belong to it even when rounding puts them a hair outside:
// two triangles that share an edge then leave no centre between them uncovered.
constexpr double EdgeSlack = 1e-9;

// The columns whose centres lie inside the triangle on one row, as a closed range of reals.
struct TSpan {
    double First;
    double Last;
};

// Narrows the span to the side of the edge from `from` to `to` that the triangle lies on: with
// the corners in the order that gives a positive area, the inside is where
// (to - from) x (point - from) >= 0.
void ClipToEdge(TSpan& span, const TDepthPoint& from, const TDepthPoint& to, double row)
{
    const double rowRise = to.Row - from.Row;
    const double across = (to.Column - from.Column) * (row - from.Row);
    if (rowRise == 0.0) {
        if (across < -EdgeSlack * std::fabs(to.Column - from.Column)) span = {1.0, 0.0};
        return;
    }
    // rowRise * (column - from.Column) <= across
    const double bound = from.Column + across / rowRise;
    const double slack = EdgeSlack * (1.0 + std::fabs(bound));
    if (rowRise > 0.0) span.Last = std::min(span.Last, bound + slack);
    else span.First = std::max(span.First, bound - slack);
}

}  // namespace

double TDepthPlane::Slope() const { return std::fabs(PerColumn) + std::fabs(PerRow); }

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

void TFrontBuffer::Resize(int width, int height)
{
    width_ = width;
    height_ = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    depths_.resize(pixels);
    triangles_.assign(pixels, NoTriangle);
    touchedLeft_ = touchedTop_ = 0;
    touchedRight_ = touchedBottom_ = -1;
}

void TFrontBuffer::Clear()
{
    for (int row = touchedTop_; row <= touchedBottom_; ++row) {
        std::int32_t* first = triangles_.data() + static_cast<std::size_t>(row) * width_;
        std::fill(first + touchedLeft_, first + touchedRight_ + 1, NoTriangle);
    }
    touchedLeft_ = touchedTop_ = 0;
    touchedRight_ = touchedBottom_ = -1;
}

void TFrontBuffer::Cover(const TDepthPoint& a, const TDepthPoint& b, const TDepthPoint& c, const TDepthPlane& plane,
                         std::int32_t index)
{
    const TDepthPoint* corner[3] = {&a, &b, &c};
    const double area = (b.Column - a.Column) * (c.Row - a.Row) - (b.Row - a.Row) * (c.Column - a.Column);
    if (area < 0.0) std::swap(corner[1], corner[2]);

    // The rows and columns of the raster that the triangle's bounding box reaches. The comparisons
    // come before any conversion, so corners far off the raster convert nothing out of range.
    const double top = std::max(0.0, std::ceil(std::min({a.Row, b.Row, c.Row})));
    const double bottom = std::min(height_ - 1.0, std::floor(std::max({a.Row, b.Row, c.Row})));
    const double left = std::max(0.0, std::ceil(std::min({a.Column, b.Column, c.Column}) - EdgeSlack));
    const double right = std::min(width_ - 1.0, std::floor(std::max({a.Column, b.Column, c.Column}) + EdgeSlack));
    if (!(top <= bottom) || !(left <= right)) return;
    Touch(static_cast<int>(left), static_cast<int>(right), static_cast<int>(top), static_cast<int>(bottom));

    for (int row = static_cast<int>(top); row <= static_cast<int>(bottom); ++row) {
        TSpan span{left, right};
        for (int k = 0; k < 3; ++k) ClipToEdge(span, *corner[k], *corner[(k + 1) % 3], row);
        const double first = std::ceil(span.First);
        const double last = std::floor(span.Last);
        if (first <= last) CoverRow(row, static_cast<int>(first), static_cast<int>(last), plane, index);
    }
}

void TFrontBuffer::Touch(int left, int right, int top, int bottom)
{
    if (touchedBottom_ < touchedTop_) {
        touchedLeft_ = left;
        touchedRight_ = right;
        touchedTop_ = top;
        touchedBottom_ = bottom;
        return;
    }
    touchedLeft_ = std::min(touchedLeft_, left);
    touchedRight_ = std::max(touchedRight_, right);
    touchedTop_ = std::min(touchedTop_, top);
    touchedBottom_ = std::max(touchedBottom_, bottom);
}

void TFrontBuffer::CoverRow(int row, int first, int last, const TDepthPlane& plane, std::int32_t index)
{
    const std::size_t start = static_cast<std::size_t>(row) * width_;
    double* depths = depths_.data() + start;
    std::int32_t* triangles = triangles_.data() + start;
    const double depthOnRow = plane.Depth0 + plane.PerRow * (row - plane.Row0);
    for (int column = first; column <= last; ++column) {
        const double depth = depthOnRow + plane.PerColumn * (column - plane.Column0);
        if (triangles[column] == NoTriangle || depth > depths[column]) {
            depths[column] = depth;
            triangles[column] = index;
        }
    }
}

}  // namespace surfplot
