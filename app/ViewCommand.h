#pragma once
// The command line that draws a picture: what "Copy View as Command" puts on the clipboard.

#include <string>
#include <string_view>

#include "app/PanelFields.h"
#include "surface/SampleCurve.h"
#include "surface/SurfaceGrid.h"
#include "view/Axes.h"
#include "view/SurfacePicture.h"

namespace surfplot {

// The text as one word of a POSIX shell: as it is when it holds only characters no shell treats
// specially, otherwise in single quotes (a quote inside written '\'').
std::string ShellQuoted(std::string_view text);

// "surfplot --render surfplot.png", then every field as its option with its exact text (the formula,
// the surface boundary, the projection, the 2-D scale), then every drawing mode that is on, then
// --size=WxH when the picture is not 600 x 500, then the grid's steps unless they are the default,
// then --undefined=skip when undefined points are skipped, then --axes when they are shown, with
// --title when the title is not the formula, then --z-range=LO:HI when the heights are cut, then
// --colour=height (and --colour-map=cool-warm) when coloured by height, then the options of the
// level curves when drawn, then --surface=filled (--mesh=none, --colour-map) when filled.
std::string RenderCommandText(const TPanelTexts& texts, THiddenLines hiddenLines, TPictureSize size = {},
                              int gridSteps = DefaultGridSteps, TUndefinedPoints undefined = TUndefinedPoints::Stop,
                              const TAxesOptions& axes = {}, const THeightRange& heights = {},
                              const TSurfaceColouring& colouring = {}, const TContourOptions& contours = {},
                              const TSurfaceStyle& surface = {});

}  // namespace surfplot
