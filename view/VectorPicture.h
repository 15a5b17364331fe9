#pragma once
// A surface picture as vector paths: the same lines as the raster picture, at the unrounded
// positions that the raster rounds to pixels. Plain data, written to SVG or PDF by VectorFile.h.

#include <utility>
#include <vector>

#include "view/SurfacePicture.h"
#include "view/TextLabels.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// Connected lines in one colour, stroked together: each run starts with a move to its first
// point and goes on by lines to the rest. A filled path is a union of closed polygons, each run
// the corners of one, all turning the same way: it is filled in the colour by the nonzero rule.
struct TVectorPath {
    TColor Colour;
    std::vector<std::vector<TVectorPoint>> Runs;
    bool Filled = false;
};

// The point of the frame for an unrounded pixel position: whole values fall on pixel centres.
inline TVectorPoint FramePoint(long double column, long double row)
{
    return {static_cast<double>(column + 0.5L), static_cast<double>(row + 0.5L)};
}

// The paths in drawing order, on a white frame as large as the raster, and then the labels over
// them as text.
struct TVectorPicture {
    TPictureSize Frame;
    std::vector<TVectorPath> Paths;
    std::vector<TPlacedLabel> Labels;
};

// The picture that a raster of `size` shows for the same TSurfacePicture (TSurfaceRenderer::Draw):
// - the plain wireframe: one red path per curve, walked exactly as the raster's wireframe walks it;
//   a segment that the raster leaves out (an end's pixel outside the raster) breaks the path, and
//   the next drawn segment starts a new run; with the picture's heights cut, so does a cut;
//   coloured by height, each segment in its colour;
// - hidden lines removed: each visible piece of an edge, in its colour, as the part of the
//   unrounded edge that its pixels cover (VisiblePieceEnds);
// Coloured by height, all the lines of one colour form one path, in the order the colours first
// appear: the file stays about as large as the red picture's.
// - filled: first each triangle's polygon as the raster fills it (ForEachFilledPolygon), back to
//   front, in its colour, joined with the polygons of its neighbours painted after it (so that no
//   seam shows between them); then the mesh's seen pieces as above. For a surface over a grid seen in
//   parallel projection the back-to-front order is right along every line of sight, so a renderer
//   that fills the pixels whose centres a polygon holds paints what the raster does, but for
//   pixels on an edge that two polygons share.
// - then the level curves, when the picture has them, as black paths over the surface's: every
//   piece the raster draws, or with hidden lines removed each seen piece as above.
// A fault (a pixel beyond the 32-bit range, equal window edges) ends the picture where it arises,
// as it ends the raster's drawing: the paths drawn before it are kept.
// When the picture shows axes, the layout that the raster of `size` gets (PictureAnnotationsAt,
// measured with `text`) comes first, its lines as one AxesGrey path under the surface's paths, and
// its labels are the picture's labels; its colour bar comes after the surface's paths. Without
// `text` the axes and bar are left out.
TVectorPicture VectorPictureOf(const TSurfacePicture& picture, TPictureSize size, const TTextEngine* text = nullptr);

// The ends of a visible piece in the frame. The raster line of the edge has n = max(|dc|, |dr|)
// steps, pixel k lying at k / n of the way along the edge from DrawLine's first end; pixels First
// to Last cover the edge from (First - 0.5) / n to (Last + 0.5) / n, clamped to the edge. A line of
// one pixel (n = 0) becomes a dot: both ends at the middle of the unrounded edge, which the round
// caps of the stroke (VectorFile.h) draw as a disc one unit across, about the pixel's size.
std::pair<TVectorPoint, TVectorPoint> VisiblePieceEnds(const TVisiblePiece& piece);

}  // namespace surfplot
