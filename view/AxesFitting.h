#pragma once
// The 2-D scale fitted to a picture with axes: the surface and the axes' lines and labels, which
// keep their size in pixels whatever the window, all inside the picture with WindowFitting's margins.

#include <optional>

#include "view/SurfacePicture.h"
#include "view/TextLabels.h"
#include "view/ViewGeometry.h"

namespace surfplot {

// The window that shows every sampled point under the picture's projection and every line and
// label of its axes (laid out anew for each window tried, measured with `text`) on a picture of
// `size`, 5 % of their extent to spare on each side and a unit as long across as up. Found by
// fitting the extent that the axes give at the last window tried, from WindowFitting's window on,
// until a window's axes lie inside the picture and it changes by under a tenth of a pixel, or
// MaxAxesFittingRounds have been tried: then the last window whose axes lay inside the picture,
// if any. The picture's own window is not used. None when WindowFitting gives none; the picture
// without axes gets WindowFitting's window. Raises the overflow fault as WindowFitting does.
// With `reservedRight`, all of that lies left of the picture's last `reservedRight` columns, the
// window then widened over them at the same unit (room for a colour bar, ColourBarRoom).
std::optional<TWorldWindow> WindowFittingWithAxes(const TSurfacePicture& picture, TPictureSize size,
                                                  const TTextEngine& text, int reservedRight = 0);

inline constexpr int MaxAxesFittingRounds = 8;

}  // namespace surfplot
