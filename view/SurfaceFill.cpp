#include "view/SurfaceFill.h"

#include <cmath>

namespace surfplot {

double LightShare(const TVector3& normal, const TVector3& towardViewer)
{
    const long double lengths = Length(normal) * Length(towardViewer);
    if (!(lengths > 0.0L) || !std::isfinite(lengths)) return 0.35;
    const long double cosine = std::fabs(Dot(normal, towardViewer)) / lengths;
    return static_cast<double>(0.35L + 0.65L * std::fmin(cosine, 1.0L));
}

TColor Lit(TColor colour, double share)
{
    const auto lit = [share](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::lround(std::fmin(channel * share, 255.0)));
    };
    return {lit(colour.Red), lit(colour.Green), lit(colour.Blue)};
}

void ColourFill(const TSurfaceGrid& grid, const TSurfaceTriangles& triangles, const THeightColours& colours,
                const TVector3& towardViewer, std::vector<TColor>& fill)
{
    fill.resize(triangles.Count());
    for (int cx = 0; cx < triangles.CellColumns(); ++cx) {
        for (int cy = 0; cy < triangles.CellRows(); ++cy) {
            for (int half = 0; half < 2; ++half) {
                const std::int32_t triangle = triangles.TriangleOf(cx, cy, half);
                const std::size_t number = 2 * (static_cast<std::size_t>(cx) * triangles.CellRows() + cy) + half;
                if (triangle == TFrontBuffer::NoTriangle) {
                    fill[number] = White;
                    continue;
                }
                const TTriangleCorners corners = triangles.CornersOf(cx, cy, half);
                const TSurfacePoint a = grid.PointAtIndex(corners[0]);
                const TSurfacePoint b = grid.PointAtIndex(corners[1]);
                const TSurfacePoint c = grid.PointAtIndex(corners[2]);
                const TVector3 normal = Cross(TVector3{b.X, b.Y, b.Z} - TVector3{a.X, a.Y, a.Z},
                                              TVector3{c.X, c.Y, c.Z} - TVector3{a.X, a.Y, a.Z});
                const TColor base = triangles.SideOf(triangle) < 0 ? colours.Underside(a.Z, b.Z, c.Z)
                                                                   : colours.Top(a.Z, b.Z, c.Z);
                fill[number] = Lit(base, LightShare(normal, towardViewer));
            }
        }
    }
}

}  // namespace surfplot
