#pragma once
// Level curves of a sampled surface by marching squares: in each cell, the points where the
// sampled values cross a level, found by linear interpolation along the cell's edges, joined into
// segments, and each segment split where it crosses the cell's diagonal, so that every piece lies
// in one of the cell's two triangles (view/SurfaceTriangles.h).
//
// A corner exactly at the level counts as above it, in every cell alike: a crossing lands on such
// a corner itself, no segment is found twice by the cells beside an edge (each edge's crossing is
// worked out from its own two ends, in one order), and a plateau at the level has no curve.

#include <array>
#include <vector>

#include "surface/SurfaceGrid.h"

namespace surfplot {

// A point of a cell in its own coordinates: U from 0 at x = XValues[cx] to 1 at XValues[cx + 1],
// V likewise along y; and the point's x and y in extended precision.
struct TCellPoint {
    long double U = 0.0L;
    long double V = 0.0L;
    long double X = 0.0L;
    long double Y = 0.0L;
};

struct TCellSegment {
    TCellPoint From;
    TCellPoint To;
};

// The corners of a cell: their x and y, and their values minus the level, f00 at (x0, y0), f10 at
// (x1, y0), f01 at (x0, y1), f11 at (x1, y1).
struct TCellValues {
    double X0 = 0.0;
    double X1 = 0.0;
    double Y0 = 0.0;
    double Y1 = 0.0;
    long double F00 = 0.0L;
    long double F10 = 0.0L;
    long double F01 = 0.0L;
    long double F11 = 0.0L;
};

// The segments of the level curve in one cell, 0, 1 or 2 of them, written to `segments`. A cell
// whose corners alternate (f00 and f11 on one side, f10 and f01 on the other) has two, decided by
// the sign of the bilinear saddle value (f00 f11 - f10 f01) / (f00 + f11 - f10 - f01): the two
// corners on its side (0 counting as above) are joined through the middle of the cell, the
// segments cutting off the other two.
int CellSegments(const TCellValues& cell, std::array<TCellSegment, 2>& segments);

// A piece of a level curve within one triangle, `Half` of cell (Cx, Cy) (see
// TSurfaceTriangles::CornersOf), at the level's height: its ends rounded once to doubles.
struct TContourPiece {
    TSurfacePoint From;
    TSurfacePoint To;
    int Cx = 0;
    int Cy = 0;
    int Half = 0;
};

// Appends the pieces of the curves at `levels`, which ascend, in every cell between the sampled
// curves: cell by cell along y, then x, and in each cell level by level. Only the levels between a
// cell's lowest and highest corner are worked out there. A cell with an undefined corner is a
// hole and has none.
void AppendContourPieces(const TSurfaceGrid& grid, const std::vector<double>& levels,
                         std::vector<TContourPiece>& pieces);

}  // namespace surfplot
