// The pixel mapping as a value: the window's edges on the raster's edges, the view's own mapping,
// and the faults of a window that cannot be mapped.
#include <gtest/gtest.h>

#include "numeric/FloatingPointFault.h"
#include "view/PixelMapping.h"
#include "view/View3D.h"

using namespace surfplot;

namespace {

// Whole values fall on pixel centres, so the window's edges land a half pixel outside the outer
// pixels: x1 on column 0 and x2 on column `width`, y2 on row 0 and y1 on row `height`.
TEST(PixelMappingOf, PutsTheWindowsEdgesOnTheRastersEdges)
{
    const struct {
        const char* What;
        TWorldWindow Window;
        int Width;
        int Height;
    } rows[] = {
        {"start-up", {-5, 5, -2.3, 2.3}, 600, 500},
        {"reversed", {5, -5, 2.3, -2.3}, 600, 500},
        {"one pixel", {0, 1, 0, 1}, 1, 1},
        {"odd size", {-1e-3, 7e-3, 10, 13}, 7, 3},
        {"far from 0", {1e6, 1e6 + 3, -2e6, -2e6 + 5}, 600, 500},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        const TWorldWindow& w = row.Window;
        const TPixelMapping mapping = PixelMappingOf(w, row.Width, row.Height);
        EXPECT_EQ(mapping.PixelOf({w.WindowX1, w.WindowY2}), (TPixelPoint{0, 0}));
        EXPECT_EQ(mapping.PixelOf({w.WindowX2, w.WindowY1}), (TPixelPoint{row.Width, row.Height}));

        TView3D view;
        view.SetImageSize(row.Width, row.Height);
        view.SetWorldWindow(w.WindowX1, w.WindowX2, w.WindowY1, w.WindowY2);
        EXPECT_TRUE(view.Mapping() == mapping);
    }
}

// Equal edges are found before any scale is formed; then the x scale, the y scale and the offsets
// are formed in that order.
TEST(PixelMappingOf, RaisesTheFaultOfTheFirstStepThatFails)
{
    const struct {
        const char* What;
        TWorldWindow Window;
        TFloatFaultKind Kind;
    } rows[] = {
        {"equal x edges", {1, 1, -1, 1}, TFloatFaultKind::DivisionByZero},
        {"equal y edges", {-1, 1, 2, 2}, TFloatFaultKind::DivisionByZero},
        {"x scale overflows, y edges equal", {0, 1e-310, 2, 2}, TFloatFaultKind::DivisionByZero},
        {"x scale overflows", {0, 1e-310, -1, 1}, TFloatFaultKind::Overflow},
        {"y scale overflows", {-1, 1, 0, 1e-310}, TFloatFaultKind::Overflow},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        try {
            PixelMappingOf(row.Window, 600, 500);
            ADD_FAILURE() << "no fault";
        } catch (const TFloatingPointFault& fault) {
            EXPECT_EQ(fault.Kind(), row.Kind);
        }
    }
}

}  // namespace
