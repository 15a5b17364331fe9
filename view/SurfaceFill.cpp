#include "view/SurfaceFill.h"

#include <cmath>

namespace surfplot {

namespace {

struct TPoint3 {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// The share for a normal in extended precision, whose range holds the products of any two
// differences of doubles; the normal is scaled by its largest coordinate before it is squared.
double ExtendedShare(const TVector3& normal, const TVector3& towardViewer)
{
    const long double largest = std::fmax(std::fabs(normal.X), std::fmax(std::fabs(normal.Y), std::fabs(normal.Z)));
    const long double towardLength = Length(towardViewer);
    if (!(largest > 0.0L) || !std::isfinite(largest) || !(towardLength > 0.0L)) return 0.35;
    const TVector3 scaled = (1.0L / largest) * normal;
    const long double cosine = std::fabs(Dot(scaled, towardViewer)) / (Length(scaled) * towardLength);
    return static_cast<double>(0.35L + 0.65L * std::fmin(cosine, 1.0L));
}

// The direction of length 1, or none for a direction of no length.
TPoint3 UnitDirection(const TVector3& direction)
{
    const long double length = Length(direction);
    if (!(length > 0.0L) || !std::isfinite(length)) return {};
    return {static_cast<double>(direction.X / length), static_cast<double>(direction.Y / length),
            static_cast<double>(direction.Z / length)};
}

// The share of the triangle a, b, c, in doubles where they hold its normal's length (the share
// only picks among 256 levels of each channel), else in extended precision.
double ShareOf(const TPoint3& a, const TPoint3& b, const TPoint3& c, const TPoint3& unitToward, const TVector3& toward)
{
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length > 1e-150 && length < 1e150) {
        const double cosine = std::fabs(nx * unitToward.X + ny * unitToward.Y + nz * unitToward.Z) / length;
        return 0.35 + 0.65 * (cosine < 1.0 ? cosine : 1.0);
    }
    const auto at = [](const TPoint3& p) { return TVector3{p.X, p.Y, p.Z}; };
    return ExtendedShare(Cross(at(b) - at(a), at(c) - at(a)), toward);
}

}  // namespace

double LightShare(const TVector3& normal, const TVector3& towardViewer) { return ExtendedShare(normal, towardViewer); }

void ColourFill(const TSurfaceGrid& grid, const TSurfaceTriangles& triangles, const THeightColours& colours,
                const TVector3& towardViewer, std::vector<TColor>& fill)
{
    fill.resize(triangles.Count());
    const TPoint3 unitToward = UnitDirection(towardViewer);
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
                fill[triangle] = Lit(base, ShareOf(a, b, c, unitToward, towardViewer));
            }
        }
    }
}

}  // namespace surfplot
