/*
 * Finds the axes box around a surface grid, its eight corners and twelve edges, and where the
 * corners land on the picture. It then picks and ranks the edges on the box's outline that can
 * carry one axis's ticks. AxesBoxOf fills the box, and BoxOnPicture maps its corners to
 * pixel-centre coordinates. TickEdgesAlong uses both, with a direction toward the viewer, to order
 * the candidate edges best first. Corners are numbered by three bits, one per axis, and every
 * function here shares that numbering.
 */
#include "view/AxesBox.h"

#include <algorithm>
#include <cmath>

#include "view/SurfaceTriangles.h"

namespace surfplot {

namespace {

// The lowest and highest finite value of a run, false when there is none.
bool RangeOf(const double* values, std::size_t count, double& low, double& high)
{
    // low and high are written only once a finite value is seen, so with none both outputs keep
    // whatever they held.
    bool found = false;
    for (std::size_t k = 0; k < count; ++k) {
        const double v = values[k];
        if (!std::isfinite(v)) continue;
        low = found ? std::min(low, v) : v;
        high = found ? std::max(high, v) : v;
        found = true;
    }
    return found;
}

double Length(TVectorPoint v) { return std::hypot(v.X, v.Y); }
TVectorPoint Minus(TVectorPoint a, TVectorPoint b) { return {a.X - b.X, a.Y - b.Y}; }
double DotOf(TVectorPoint a, TVectorPoint b) { return a.X * b.X + a.Y * b.Y; }

// The fraction of the segment from a to b that lies on the picture.
double FractionOnPicture(TVectorPoint a, TVectorPoint b, TPictureSize size)
{
    double t0 = 0.0;
    double t1 = 0.0;
    return ClipSegment(a, b, 0.0, 0.0, size.Width, size.Height, t0, t1) ? t1 - t0 : 0.0;
}

// How the edge ranks for its axis; `outward` is a unit vector, `nearness` from -1 (the farthest
// corner's depth) to 1 (the nearest's).
double PreferenceOf(int axis, TVectorPoint outward, double nearness, double onPicture)
{
    // An edge mostly off the picture cannot hold its labels: that outweighs every other wish.
    const double placeable = 2.0 * onPicture;
    // For z, sideways outward directions win, with a small lead for leftward ones.
    if (axis == 2) return placeable + std::fabs(outward.X) + (outward.X < 0.0 ? 0.1 : 0.0);
    // Rows grow downward, so an x or y edge whose labels go down ranks higher. Fully on the
    // picture, outward (0, 1) and nearness 1 give 2 + 1 + 0.25 = 3.25, against 0.75 for outward
    // (0, -1) and nearness -1.
    return placeable + outward.Y + 0.25 * nearness;
}

}  // namespace

bool AxesBoxOf(const TSurfaceGrid& grid, const THeightRange& heights, TAxesBox& box)
{
    // Only the first SampledCurves rows of YValues.size() heights count toward z. A negative
    // SampledCurves counts as zero, and the run never goes past the end of ZValues.
    const std::size_t sampled = static_cast<std::size_t>(std::max(grid.SampledCurves, 0)) * grid.YValues.size();
    if (!(RangeOf(grid.XValues.data(), grid.XValues.size(), box.Low[0], box.High[0]) &&
          RangeOf(grid.YValues.data(), grid.YValues.size(), box.Low[1], box.High[1]) &&
          RangeOf(grid.ZValues.data(), std::min(sampled, grid.ZValues.size()), box.Low[2], box.High[2]))) {
        return false;
    }
    // The z range is clamped to the height range after it is found, so both ends may land on the
    // same clamped value.
    box.Low[2] = heights.Clamped(box.Low[2]);
    box.High[2] = heights.Clamped(box.High[2]);
    return true;
}

TSurfacePoint CornerOf(const TAxesBox& box, int corner)
{
    // Bit 0 picks x's high end, bit 1 y's and bit 2 z's: corner 5 (binary 101) is (high x, low y,
    // high z).
    return {(corner & 1) ? box.High[0] : box.Low[0], (corner & 2) ? box.High[1] : box.Low[1],
            (corner & 4) ? box.High[2] : box.Low[2]};
}

std::array<bool, 8> FarthestCorners(const TAxesBox& box, const TVector3& towardViewer)
{
    std::array<long double, 8> depth{};
    long double reach = 0.0L;
    for (int k = 0; k < 8; ++k) {
        depth[k] = DepthAlong(towardViewer, CornerOf(box, k));
        reach = std::max(reach, std::fabs(depth[k]));
    }
    const long double least = *std::min_element(depth.begin(), depth.end());
    std::array<bool, 8> farthest{};
    // A corner counts as farthest when its depth exceeds the least by no more than 1e-12 of the
    // largest absolute depth, so several corners tie when a face or edge is seen head-on.
    for (int k = 0; k < 8; ++k) farthest[k] = !(depth[k] > least + 1e-12L * reach);
    return farthest;
}

std::array<TBoxEdge, 12> BoxEdges()
{
    std::array<TBoxEdge, 12> edges;
    int k = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int bit = 1 << axis;
        for (int corner = 0; corner < 8; ++corner) {
            if (corner & bit) continue;
            // Four edges per axis, in axis order. Low has the axis's bit clear and High sets it,
            // so axis 1 gives 0-2, 1-3, 4-6 and 5-7.
            edges[k++] = {.Axis = axis, .Low = corner, .High = corner | bit};
        }
    }
    return edges;
}

bool BoxOnPicture(const TAxesBox& box, const TProjection& p, const TPixelMapping& mapping, TBoxOnPicture& onPicture)
{
    TVectorPoint sum;
    for (int k = 0; k < 8; ++k) {
        const TSurfacePoint c = CornerOf(box, k);
        const long double u = static_cast<long double>(p.ProjI1) * c.X + static_cast<long double>(p.ProjJ1) * c.Y +
                              static_cast<long double>(p.ProjK1) * c.Z;
        const long double v = static_cast<long double>(p.ProjI2) * c.X + static_cast<long double>(p.ProjJ2) * c.Y +
                              static_cast<long double>(p.ProjK2) * c.Z;
        const double column = static_cast<double>(mapping.UnroundedColumn(static_cast<double>(u)));
        const double row = static_cast<double>(mapping.UnroundedRow(static_cast<double>(v)));
        // A non-finite projection fails the whole box, and the corners before it are already
        // written.
        if (!std::isfinite(column) || !std::isfinite(row)) return false;
        // Adding a half turns unrounded pixel indices into coordinates where pixel centres lie at
        // .5, the frame the layout clips against.
        onPicture.Corners[k] = {column + 0.5, row + 0.5};
        sum.X += onPicture.Corners[k].X / 8.0;
        sum.Y += onPicture.Corners[k].Y / 8.0;
    }
    onPicture.Centre = sum;
    return std::isfinite(sum.X) && std::isfinite(sum.Y);
}

std::vector<TTickEdge> TickEdgesAlong(int axis, const TAxesBox& box, const TBoxOnPicture& onPicture,
                                      const TVector3& towardViewer, TPictureSize size)
{
    std::vector<TTickEdge> edges;
    const auto& corners = onPicture.Corners;
    // How deep each corner lies, from the centre, to tell the nearer of parallel edges.
    std::array<long double, 8> depth{};
    long double reach = 0.0L;
    const TSurfacePoint middle = {(box.Low[0] + box.High[0]) / 2, (box.Low[1] + box.High[1]) / 2,
                                  (box.Low[2] + box.High[2]) / 2};
    for (int k = 0; k < 8; ++k) {
        const TSurfacePoint c = CornerOf(box, k);
        depth[k] = DepthAlong(towardViewer, {c.X - middle.X, c.Y - middle.Y, c.Z - middle.Z});
        reach = std::max(reach, std::fabs(depth[k]));
    }
    double extent = 0.0;
    for (const TVectorPoint& c : corners) extent = std::max(extent, Length(Minus(c, onPicture.Centre)));
    // Sides within this distance of the edge's line count as on it, so the edge's own corners and
    // rounding noise do not break the one-side test.
    const double tolerance = 1e-9 * extent;

    for (const TBoxEdge& edge : BoxEdges()) {
        if (edge.Axis != axis) continue;
        const TVectorPoint a = corners[edge.Low];
        const TVectorPoint along = Minus(corners[edge.High], a);
        const double length = Length(along);
        if (!(length >= 1.0)) continue;  // collapsed: its labels would have nowhere to go
        const TVectorPoint normal{-along.Y / length, along.X / length};
        double least = 0.0;
        double most = 0.0;
        for (const TVectorPoint& c : corners) {
            const double side = DotOf(normal, Minus(c, a));
            least = std::min(least, side);
            most = std::max(most, side);
        }
        // On the outline when every corner lies on one side of it; seen edge-on, the box has none.
        const bool othersBelow = most <= tolerance && least < -tolerance;
        const bool othersAbove = least >= -tolerance && most > tolerance;
        if (!othersBelow && !othersAbove) continue;
        // The outward normal points away from the other corners, which is where the labels go.
        const TVectorPoint outward = othersBelow ? normal : TVectorPoint{-normal.X, -normal.Y};
        const double nearness =
            reach > 0.0L ? static_cast<double>((depth[edge.Low] + depth[edge.High]) / (2.0L * reach)) : 0.0;
        const double onPictureFraction = FractionOnPicture(a, corners[edge.High], size);
        edges.push_back({.Edge = edge, .Outward = outward,
                         .Preference = PreferenceOf(axis, outward, nearness, onPictureFraction)});
    }
    // The sort is stable, so edges of equal preference keep BoxEdges' order.
    std::stable_sort(edges.begin(), edges.end(),
                     [](const TTickEdge& p, const TTickEdge& q) { return p.Preference > q.Preference; });
    return edges;
}

bool ClipSegment(TVectorPoint a, TVectorPoint b, double left, double top, double right, double bottom, double& t0,
                 double& t1)
{
    t0 = 0.0;
    t1 = 1.0;
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    // Liang and Barsky: each side of the rectangle cuts the range of t.
    const auto cut = [&](double p, double q) {
        // A side parallel to the segment keeps it whole if the start lies inside that side, and
        // rejects it otherwise.
        if (p == 0.0) return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
    };
    // For a = (-10, 5) and b = (10, 5) in 0..20 by 0..20, the left side raises t0 to 0.5 and the
    // right leaves t1 at 1, so the right half is kept.
    return cut(-dx, a.X - left) && cut(dx, right - a.X) && cut(-dy, a.Y - top) && cut(dy, bottom - a.Y);
}

}  // namespace surfplot
