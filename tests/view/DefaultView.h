#pragma once
// The program's start-up view: a white 600 x 500 raster, the window x -5..5, y -2.3..2.3, and the
// projection i' = (-0.6, -0.6), j' = (1, 0), k' = (0, 1).

#include "view/View3D.h"

namespace surfplot::testing_view {

inline TView3D DefaultView()
{
    TView3D view;
    view.SetImageSize(600, 500);
    view.FillImage(255, 255, 255);
    view.SetWorldWindow(-5, 5, -2.3, 2.3);
    view.Projection.ProjI1 = -0.6;
    view.Projection.ProjI2 = -0.6;
    view.Projection.ProjJ1 = 1;
    view.Projection.ProjK2 = 1;
    return view;
}

}  // namespace surfplot::testing_view
