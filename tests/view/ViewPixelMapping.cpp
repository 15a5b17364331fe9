#include "ViewPixelMapping.h"

#include "view/View3D.h"

namespace surfplot::testing_view {

TMappedPoint MapThroughView(int width, int height, double x1, double x2, double y1, double y2, double x, double y)
{
    // One view per size, kept: a new raster for every point would dominate the tests' time.
    static TView3D view;
    if (view.Image.Width() != width || view.Image.Height() != height) view.SetImageSize(width, height);
    view.SetWorldWindow(x1, x2, y1, y2);
    TMappedPoint mapped;
    mapped.Column = view.WorldToColumn(x);
    mapped.Row = view.WorldToRow(y);
    mapped.ExactColumn = view.UnroundedColumn(x);
    mapped.ExactRow = view.UnroundedRow(y);
    return mapped;
}

}  // namespace surfplot::testing_view
