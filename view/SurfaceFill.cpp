#include "view/SurfaceFill.h"

#include <cmath>

namespace surfplot {

namespace {

struct TPoint3 {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// The direction of length 1, or none for a direction of no length.
TPoint3 UnitDirection(const TVector3& direction)
{
    const long double length = Length(direction);
    if (!(length > 0.0L) || !std::isfinite(length)) return {};
    return {static_cast<double>(direction.X / length), static_cast<double>(direction.Y / length),
            static_cast<double>(direction.Z / length)};
}

// LightShare with the direction toward the viewer of length 1, in doubles: the share only picks
// among 256 levels of each channel.
double ShareOf(const TPoint3& normal, const TPoint3& towardViewer)
{
    const double length = std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
    if (!(length > 0.0) || !std::isfinite(length)) return 0.35;
    const double cosine =
        std::fabs(normal.X * towardViewer.X + normal.Y * towardViewer.Y + normal.Z * towardViewer.Z) / length;
    return 0.35 + 0.65 * (cosine < 1.0 ? cosine : 1.0);
}

// (b - a) x (c - a).
TPoint3 NormalOf(const TPoint3& a, const TPoint3& b, const TPoint3& c)
{
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

}  // namespace

double LightShare(const TVector3& normal, const TVector3& towardViewer)
{
    const TPoint3 inDoubles{static_cast<double>(normal.X), static_cast<double>(normal.Y), static_cast<double>(normal.Z)};
    return ShareOf(inDoubles, UnitDirection(towardViewer));
}

void ColourFill(const TSurfaceGrid& grid, const TSurfaceTriangles& triangles, const THeightColours& colours,
                const TVector3& towardViewer, std::vector<TColor>& fill)
{
    fill.resize(triangles.Count());
    const TPoint3 toward = UnitDirection(towardViewer);
    const int rows = triangles.CellRows();
    for (int cx = 0; cx < triangles.CellColumns(); ++cx) {
        for (int cy = 0; cy < rows; ++cy) {
            const std::size_t cell = static_cast<std::size_t>(cx) * rows + cy;
            if (triangles.IsHole(static_cast<int>(cell))) {
                fill[2 * cell] = fill[2 * cell + 1] = White;
                continue;
            }
            const TCellCorners corners = grid.CornersOfCell(cx, cy);
            const auto point = [&](int k) {
                const TSurfacePoint p = grid.PointAtIndex(k);
                return TPoint3{p.X, p.Y, p.Z};
            };
            const TPoint3 p00 = point(corners.P00), p10 = point(corners.P10), p11 = point(corners.P11),
                          p01 = point(corners.P01);
            // Half 0 has the corners (p00, p10, p11), half 1 (p00, p11, p01).
            const TPoint3* halves[2][3] = {{&p00, &p10, &p11}, {&p00, &p11, &p01}};
            for (int half = 0; half < 2; ++half) {
                const TPoint3& a = *halves[half][0];
                const TPoint3& b = *halves[half][1];
                const TPoint3& c = *halves[half][2];
                const std::int32_t triangle = static_cast<std::int32_t>(2 * cell + half);
                const TColor base = triangles.SideOf(triangle) < 0 ? colours.Underside(a.Z, b.Z, c.Z)
                                                                   : colours.Top(a.Z, b.Z, c.Z);
                fill[triangle] = Lit(base, ShareOf(NormalOf(a, b, c), toward));
            }
        }
    }
}

}  // namespace surfplot
