#pragma once
// A picture of a sampled surface: the grid and how it lands on the raster. Everything that drawing
// it again needs, so that turning the view, hiding lines or writing a vector file never evaluates.

#include "view/Axes.h"
#include "view/HeightRange.h"
#include "view/ColouredWireframe.h"
#include "view/HeightColours.h"
#include "view/ContourLevels.h"
#include "view/ContourLines.h"
#include "view/HiddenLines.h"
#include "view/SurfaceColouring.h"
#include "view/SurfaceStyle.h"
#include "surface/SurfaceGrid.h"
#include "view/View3D.h"
#include "view/Wireframe.h"

namespace surfplot {

// Whether the lines that the surface itself hides are drawn (the plain wireframe) or left out.
enum class THiddenLines { Show, Remove };

struct TSurfacePicture {
    TSurfaceGrid Grid;
    TViewSetting Setting;
    THiddenLines HiddenLines = THiddenLines::Show;
    // None unless asked for: drawn over the surface by DrawPictureAxes (view/PictureAxes.h).
    TAxesOptions Axes;
    // The heights drawn: each segment is cut to them. The default range cuts nothing.
    THeightRange Heights;
    // Red unless asked for: the lines coloured by height.
    TSurfaceColouring Colouring;
    // None unless asked for: level curves drawn black over the surface (view/ContourLines.h).
    TContourOptions Contours;
    // Lines unless asked for: the cells filled and lit, a mesh over them (view/SurfaceStyle.h).
    TSurfaceStyle Surface;
};

// The span of heights that a picture coloured by height spreads its colour map over: the heights
// drawn.
THeightSpan ColouredHeights(const TSurfacePicture& picture);

// Whether the picture is drawn with the lines it hides left out.
inline bool RemovesHiddenLines(const TSurfacePicture& picture) { return picture.HiddenLines == THiddenLines::Remove; }
// Whether the surface hides what lies behind it: its lines removed, or its cells filled.
inline bool HidesBehindSurface(const TSurfacePicture& picture)
{
    return RemovesHiddenLines(picture) || picture.Surface.Filled();
}
// Whether the picture takes colours from its colour map: coloured by height, or filled.
inline bool UsesColourMap(const TSurfacePicture& picture)
{
    return picture.Colouring.ByHeight() || picture.Surface.Filled();
}

// Draws pictures onto a view, keeping the memory that drawing needs from one picture to the next:
// drawing the same grid again takes none.
class TSurfaceRenderer {
public:
    // The raster cleared white, the window and projection set, and the grid's curves drawn. A fault
    // ends the drawing where it arises.
    void Draw(const TSurfacePicture& picture, TView3D& view);
    // Turns the plain picture of the picture's grid, which a sweep has just drawn on the view
    // with the picture's projection and window and with Wireframe(), into the picture with hidden
    // lines removed: only where the two differ is drawn again, and no point is projected again.
    // A fault leaves the raster as it was.
    void RemoveHiddenLinesFromPlain(const TSurfacePicture& picture, TView3D& view);
    // Turns the plain red picture of the picture's grid that a sweep has just drawn, as for
    // RemoveHiddenLinesFromPlain, into the picture asked for: with hidden lines removed, and when
    // coloured by height or filled, drawn again from the grid in colour (only now are the heights
    // known). Uncoloured, a fault leaves the raster as it was; coloured, where it arises.
    void FinishSweptPicture(const TSurfacePicture& picture, TView3D& view);
    // Draws the picture's level curves over the picture that the view holds, as Draw or, after a
    // sweep, RemoveHiddenLinesFromPlain (or the sweep alone, every line shown) left it: with hidden
    // lines removed, the surface hides them as it hides its own lines. A fault ends the drawing
    // where it arises.
    void DrawContours(const TSurfacePicture& picture, TView3D& view);
    // The wireframe that draws the plain curves, a sweep's too: it keeps where the points landed.
    TWireframe& Wireframe() { return wireframe_; }

private:
    // Draws the curves onto the view as it stands, in the picture's hidden-line mode and colours.
    void DrawCurves(const TSurfacePicture& picture, TView3D& view);

    TWireframe wireframe_;
    THiddenLineDrawing hiddenLines_;
    TColouredWireframe colouredWireframe_;
    THeightColours colours_;
    TContourLines contours_;
};

}  // namespace surfplot
