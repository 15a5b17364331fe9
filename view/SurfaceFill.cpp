#include "view/SurfaceFill.h"

#include <cmath>

namespace surfplot {

namespace {

struct TPoint3 {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

constexpr double LightRaise = 0.8;  // of the z axis's part across the line of sight
constexpr double LightLeft = 0.5;   // of the viewer's left

// The light wraps a little around the surface (LightWrap): a face turned square to it keeps all its
// lightness, one edge-on to it a fifth of what lies above the floor, one turned further away the
// floor alone.
constexpr long double LightWrap = 0.25L;

double ShareOfCosine(long double cosine)
{
    const long double reach = std::fmax(0.0L, (std::fmin(cosine, 1.0L) + LightWrap) / (1.0L + LightWrap));
    return static_cast<double>(LitFloor + (1.0L - LitFloor) * reach);
}

// The direction of length 1, or none for a direction of no length.
TPoint3 UnitDirection(const TVector3& direction)
{
    const long double length = Length(direction);
    if (!(length > 0.0L) || !std::isfinite(length)) return {};
    return {static_cast<double>(direction.X / length), static_cast<double>(direction.Y / length),
            static_cast<double>(direction.Z / length)};
}

TVector3 Unit(const TVector3& direction)
{
    const TPoint3 unit = UnitDirection(direction);
    return {unit.X, unit.Y, unit.Z};
}

// The share for a normal in extended precision, whose range holds the products of any two
// differences of doubles; the normal is scaled by its largest coordinate before it is squared.
double ExtendedShare(const TVector3& normal, const TVector3& towardViewer)
{
    const long double largest = std::fmax(std::fabs(normal.X), std::fmax(std::fabs(normal.Y), std::fabs(normal.Z)));
    if (!(largest > 0.0L) || !std::isfinite(largest) || !(Length(towardViewer) > 0.0L)) return ShareOfCosine(0.0L);
    TVector3 scaled = Unit((1.0L / largest) * normal);
    if (Dot(scaled, towardViewer) < 0.0L) scaled = -1.0L * scaled;
    return ShareOfCosine(Dot(scaled, LightFrom(towardViewer)));
}

// The share of the triangle a, b, c, in doubles where they hold its normal's length (the share
// only picks among 256 levels of each channel), else in extended precision.
double ShareOf(const TPoint3& a, const TPoint3& b, const TPoint3& c, const TPoint3& unitToward, const TPoint3& light,
               const TVector3& toward)
{
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length > 1e-150 && length < 1e150) {
        const double facing = nx * unitToward.X + ny * unitToward.Y + nz * unitToward.Z < 0.0 ? -1.0 : 1.0;
        return ShareOfCosine(facing * (nx * light.X + ny * light.Y + nz * light.Z) / length);
    }
    const auto at = [](const TPoint3& p) { return TVector3{p.X, p.Y, p.Z}; };
    return ExtendedShare(Cross(at(b) - at(a), at(c) - at(a)), toward);
}

}  // namespace

TVector3 LightFrom(const TVector3& towardViewer)
{
    const TVector3 toward = Unit(towardViewer);
    const TVector3 up{0.0L, 0.0L, 1.0L};
    const TVector3 raised = up - Dot(up, toward) * toward;  // no length when looking along z
    const TVector3 left = Cross(toward, up);
    return Unit(toward + LightRaise * raised + LightLeft * left);
}

double LightShare(const TVector3& normal, const TVector3& towardViewer) { return ExtendedShare(normal, towardViewer); }

TColor Lit(TColor colour, double share) { return DarkenedByLightness(colour, share); }

void ColourFill(const TSurfaceGrid& grid, const TSurfaceTriangles& triangles, const THeightColours& colours,
                const TVector3& towardViewer, std::vector<TColor>& fill, bool lit)
{
    fill.resize(triangles.Count());
    const TPoint3 unitToward = UnitDirection(towardViewer);
    const TPoint3 light = UnitDirection(LightFrom(towardViewer));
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
                fill[triangle] = lit ? Lit(base, ShareOf(a, b, c, unitToward, light, towardViewer)) : base;
            }
        }
    }
}

}  // namespace surfplot
