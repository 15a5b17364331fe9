#pragma once
// The command line's view options: --view=AZ,EL, --aspect=equal|box, --z-scale=auto|NUMBER and
// --fit, applied in that order: the angles set the projection fields before sampling; the box
// aspect, the height scale and the fit change the view once the surface is sampled. --size=WxH
// gives the picture its size.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/PanelFields.h"
#include "surface/SurfaceGrid.h"
#include "view/SurfacePicture.h"
#include "view/TextLabels.h"
#include "view/BoxAspect.h"
#include "view/HeightRange.h"
#include "view/TurnedView.h"
#include "view/ViewGeometry.h"

namespace surfplot {

struct TViewOptions {
    struct TAngles {
        long double Azimuth = 0.0L;
        long double Elevation = 0.0L;
    };
    std::optional<TAngles> Angles;
    bool BoxAspect = false;                   // --aspect=box
    bool HeightToFit = false;                 // --z-scale=auto; with the box aspect, 1
    std::optional<long double> HeightFactor;  // --z-scale=NUMBER
    bool Fit = false;  // --fit, or --axes without a 2D Scale option
    TPictureSize Size;  // --size=WxH; 600 x 500 when not given
    THeightRange Heights;  // --z-range: the heights the height scale and the fit measure

    // Whether the view changes once the surface is sampled.
    bool ChangeAfterSampling() const { return BoxAspect || HeightToFit || HeightFactor || Fit; }
};

// What is wrong with the value of --view, --z-scale or --size, or with the options given together (--view
// with a projection field, --fit with a 2D Scale field); none when they are usable.
std::optional<std::string> ViewOptionsError(const TCommandLine& command);

// The options of a command line that ViewOptionsError accepts.
TViewOptions ViewOptionsOf(const TCommandLine& command);

// The projection fields' texts for --view, each the shortest text that reads back to its value.
void SetViewAngleTexts(const TViewOptions& options, TPanelTexts& texts);

// The scales --aspect and --z-scale give the axes of the sampled surface: the box aspect's, z's
// times --z-scale's number or, for auto without the box aspect, HeightScaleToFit's factor.
TAxisScales AxisScalesChosen(const TViewOptions& options, const TSurfaceGrid& grid);

// The view --view, --aspect and --z-scale choose: the angles, and the axes at `scales`
// (AxisScalesChosen). None without --view.
std::optional<TTurnedView> ViewMadeBy(const TViewOptions& options, const TAxisScales& scales);

// The height scale, then the fit to a width x height picture, applied to the sampled surface's
// view. True when they changed it. Raises the floating-point fault of a result beyond the doubles.
bool ChangeViewAfterSampling(const TViewOptions& options, const TSurfaceGrid& grid, TProjection& projection,
                             TWorldWindow& window, int width, int height);

// The same for the picture's view on a raster of `size`; with --fit and the picture's axes shown,
// the 2D Scale fitted to the surface and its axes together (WindowFittingWithAxes, measured with
// `text`, which a picture with axes needs), room kept at the right for its colour bar or key.
bool ChangeViewAfterSampling(const TViewOptions& options, TSurfacePicture& picture, TPictureSize size,
                             const TTextEngine* text);

}  // namespace surfplot
