#pragma once
// The program's start-up view, written once for every test: the projection i' = (-0.6, -0.6),
// j' = (1, 0), k' = (0, 1) and the window x -5..5, y -2.3..2.3, on a white 600 x 500 raster.

#include "view/View3D.h"
#include "view/ViewGeometry.h"

namespace surfplot::testing_view {

inline constexpr TProjection DefaultProjection{-0.6, -0.6, 1, 0, 0, 1};
inline constexpr TWorldWindow DefaultWindow{-5, 5, -2.3, 2.3};
inline constexpr TViewSetting DefaultSetting{DefaultProjection, DefaultWindow};

inline TView3D DefaultView()
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    view.StartPicture(DefaultSetting);
    return view;
}

}  // namespace surfplot::testing_view
