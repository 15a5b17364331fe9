#pragma once
// A filled surface's triangles as the filled paths of a vector picture.

#include "surface/SurfaceGrid.h"
#include "view/HiddenLines.h"
#include "view/VectorPicture.h"
#include "view/View3D.h"

namespace surfplot {

// Adds the filled triangles that `drawing` (filling, FillBy) fills, back to front, each as one
// filled path; one wholly beyond the frame is left out. An anti-aliasing renderer paints a polygon's edge pixels in part, so along a side
// that two polygons share, the white frame would show through between them: each path therefore
// also covers the neighbours across its sides that are painted after it, which paint over that
// part again, the shared side blended with its own colour instead. Under a mesh, which covers the
// sides between cells, only the other half of the triangle's own cell is joined. False when a
// fault ended them, nothing added.
bool AddFilledPolygons(const TSurfaceGrid& grid, const TView3D& view, bool underMesh, THiddenLineDrawing& drawing,
                       TVectorPicture& picture);

}  // namespace surfplot
