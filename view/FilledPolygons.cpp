#include "view/FilledPolygons.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "numeric/FloatingPointFault.h"

namespace surfplot {

namespace {

// A filled triangle's polygon in the frame, its corners in the order the drawing gives them.
struct TFramePolygon {
    std::vector<TVectorPoint> Corners;
    TColor Colour;
};

// Twice the signed area that the corners enclose, positive when they turn counterclockwise in the
// frame (its y pointing down).
double TwiceSignedArea(const std::vector<TVectorPoint>& corners)
{
    double twiceArea = 0.0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const TVectorPoint& a = corners[k];
        const TVectorPoint& b = corners[(k + 1) % corners.size()];
        twiceArea += a.X * b.Y - b.X * a.Y;
    }
    return twiceArea;
}

// (b - a) x (c - a): which side of the line from a to b the point c lies on.
double Turn(const TVectorPoint& a, const TVectorPoint& b, const TVectorPoint& c)
{
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Whether the box of the corners meets the frame: a polygon wholly beyond it shows nothing.
bool ReachesFrame(const std::vector<TVectorPoint>& corners, TPictureSize frame)
{
    double left = corners.front().X, right = left, top = corners.front().Y, bottom = top;
    for (const TVectorPoint& corner : corners) {
        left = std::min(left, corner.X);
        right = std::max(right, corner.X);
        top = std::min(top, corner.Y);
        bottom = std::max(bottom, corner.Y);
    }
    return right >= 0.0 && left <= frame.Width && bottom >= 0.0 && top <= frame.Height;
}

std::vector<TVectorPoint> TurnedOneWay(std::vector<TVectorPoint> corners)
{
    if (TwiceSignedArea(corners) < 0.0) std::reverse(corners.begin(), corners.end());
    return corners;
}

// The corner of a triangle that is neither end of the side from a to b, when the triangle has
// that side.
std::optional<TVectorPoint> CornerAcross(const std::vector<TVectorPoint>& triangle, const TVectorPoint& a,
                                         const TVectorPoint& b)
{
    if (triangle.size() != 3) return std::nullopt;
    for (int k = 0; k < 3; ++k) {
        const TVectorPoint& p = triangle[(k + 1) % 3];
        const TVectorPoint& q = triangle[(k + 2) % 3];
        if ((p == a && q == b) || (p == b && q == a)) return triangle[k];
    }
    return std::nullopt;
}

// One filled path for a triangle: its own polygon grown by the neighbours that are painted after
// it. A whole neighbour that lies across one of its sides, on the far side, is taken into its
// outline as that side's third corner (the outline then winds once around both); any other is a
// further polygon of the path. Every polygon of the path turns the same way.
TVectorPath GrownPath(const TFramePolygon& own, const std::vector<const TFramePolygon*>& later)
{
    TVectorPath path{own.Colour, {}, true};
    std::vector<bool> taken(later.size(), false);
    std::vector<TVectorPoint> outline;
    const std::vector<TVectorPoint>& corners = own.Corners;
    const double turn = TwiceSignedArea(corners);
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const TVectorPoint& a = corners[k];
        const TVectorPoint& b = corners[(k + 1) % corners.size()];
        outline.push_back(a);
        if (corners.size() != 3) continue;
        for (std::size_t n = 0; n < later.size(); ++n) {
            const std::optional<TVectorPoint> across = taken[n] ? std::nullopt : CornerAcross(later[n]->Corners, a, b);
            if (!across || !(Turn(a, b, *across) * turn < 0.0)) continue;
            outline.push_back(*across);
            taken[n] = true;
            break;
        }
    }
    path.Runs.push_back(TurnedOneWay(std::move(outline)));
    for (std::size_t n = 0; n < later.size(); ++n) {
        if (!taken[n]) path.Runs.push_back(TurnedOneWay(later[n]->Corners));
    }
    return path;
}

}  // namespace

bool AddFilledPolygons(const TSurfaceGrid& grid, const TView3D& view, bool underMesh, THiddenLineDrawing& drawing,
                       TVectorPicture& picture)
{
    const int cellRows = std::max(0, grid.CountY() - 1);
    const int cellColumns = std::max(0, grid.SampledCurves - 1);
    std::vector<TFramePolygon> polygons;
    std::vector<std::int32_t> triangles;
    std::vector<std::int32_t> placeOf(2 * static_cast<std::size_t>(cellRows) * cellColumns, -1);
    try {
        drawing.ForEachFilledPolygon(grid, view, [&](std::int32_t triangle, std::span<const TDepthPoint> corners, TColor colour) {
            placeOf[triangle] = static_cast<std::int32_t>(polygons.size());
            TFramePolygon polygon{{}, colour};
            for (const TDepthPoint& corner : corners) polygon.Corners.push_back(FramePoint(corner.Column, corner.Row));
            polygons.push_back(std::move(polygon));
            triangles.push_back(triangle);
        });
    } catch (const TFloatingPointFault&) {
        return false;
    }
    std::vector<const TFramePolygon*> later;
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        if (!ReachesFrame(polygons[k].Corners, picture.Frame)) continue;
        const std::array<std::int32_t, 3> neighbours = NeighbouringTriangles(triangles[k], cellColumns, cellRows);
        later.clear();
        // The other half of the cell comes first.
        for (std::size_t n = 0; n < (underMesh ? 1 : neighbours.size()); ++n) {
            const std::int32_t neighbour = neighbours[n];
            if (neighbour == TFrontBuffer::NoTriangle || placeOf[neighbour] <= static_cast<std::int32_t>(k)) continue;
            later.push_back(&polygons[placeOf[neighbour]]);
        }
        picture.Paths.push_back(GrownPath(polygons[k], later));
    }
    return true;
}

}  // namespace surfplot
