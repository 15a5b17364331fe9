#pragma once
// The surface sweep that Start runs: read the fields, clear the view, compile the formula once,
// then sample and draw one family of curves along y and draw one family along x from the samples,
// curve by curve.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/PanelFields.h"
#include "surface/SampleCurve.h"
#include "surface/SurfaceGrid.h"
#include "view/HeightRange.h"
#include "view/View3D.h"
#include "view/Wireframe.h"

namespace surfplot {

// "at x = 0, y = -2.5", the numbers as --eval prints them.
std::string WhereText(const TGridPoint& point);

// "41 of 1681 points undefined; first: Dělení nulou at x = 0, y = -2.5": the undefined points of
// the grid, of all its points, and the first in sampling order with its message.
std::string UndefinedNote(const TSurfaceGrid& grid, const TSweepMessage& first);

// The line said after a message that ended a run at a point without a value.
inline constexpr std::string_view UndefinedPointsHint = "hint: --undefined=skip leaves such points out";

// The hint line said after the message that ended a run, if any: UndefinedPointsHint after one at
// a point, the formula's hint (FormulaHint) after a syntax message.
std::optional<std::string> MessageHint(const TSweepMessage& message, std::string_view formula);

// What the sweep needs of its surroundings. The window repaints and lets the user act between
// curves; a headless render does nothing.
class TSweepHost {
public:
    virtual ~TSweepHost() = default;
    // Makes the curves drawn so far visible at once.
    virtual void RepaintImage() = 0;
    // Handles pending window messages. False when the run has been superseded or the program is
    // ending: the sweep then draws and evaluates nothing more.
    virtual bool ProcessMessages() = 0;
    // Shows the message that ends the run.
    virtual void ShowError(const TSweepMessage& message) = 0;
    // Shows the one line said of a run that ended complete with undefined points (UndefinedNote);
    // a host with nowhere to show it ignores it.
    virtual void ShowNote(const std::string& /*note*/) {}
    // Told after each curve drawn: `done` curves of the run's `all` (both families). A host with
    // no progress to show ignores it.
    virtual void ShowProgress(int /*done*/, int /*all*/) {}
};

// The rectangle of the x-y plane over which the surface is drawn.
struct TSurfaceBoundary {
    double BoundX1 = 0.0;
    double BoundX2 = 0.0;
    double BoundY1 = 0.0;
    double BoundY2 = 0.0;
};

// Everything a run reads from the panel.
struct TSweepParameters {
    TViewSetting Setting;
    TSurfaceBoundary Boundary;
    std::string Formula;
    int GridSteps = DefaultGridSteps;  // of each axis (see WalkGridAxis)
    TUndefinedPoints Undefined = TUndefinedPoints::Stop;
    THeightRange Heights;  // the curves are cut to these heights; the default cuts nothing
    // The threads that sample a grid finer than the default: 0, one worker for each core
    // (SamplingThreads); 1, the drawing thread alone, as on the default grid; more, that many
    // workers. The picture, the messages and the note are the same with any of them.
    unsigned SamplingThreads = 0;
    // Whether the view is chosen once the surface is sampled (a height scale or a fit): the
    // picture the sweep draws is then provisional. A floating-point fault while drawing it (a point
    // beyond the 32-bit pixels, or beyond the doubles) stops the drawing and not the run, which
    // samples on; its caller draws the chosen view from the grid, and only that view's points must
    // land. Without it, such a fault ends the run.
    bool ProvisionalPicture = false;
};

// A field that is not a number, or a range the sweep refuses.
class TInputError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TSweepOutcome { Complete, FormulaError, Superseded };

// Converts every numeric field, and checks that both ranges can be swept in `gridSteps` steps.
// Raises TInputError, or the overflow fault for a value beyond the double range.
TSweepParameters ReadParameters(const TPanelTexts& fields, int gridSteps = DefaultGridSteps);

// Clears the view, sets its world window and projection, and draws both families of curves while
// sampling the surface into `grid`. A message that ends the run goes to the host; any other
// floating-point fault propagates.
TSweepOutcome DrawSurface(const TSweepParameters& parameters, TView3D& view, TSurfaceGrid& grid, TSweepHost& host);
// The same, the curves drawn by `wireframe`, which keeps where the grid's points landed for what
// is drawn from them next (see TSurfaceRenderer::RemoveHiddenLinesFromPlain).
TSweepOutcome DrawSurface(const TSweepParameters& parameters, TView3D& view, TSurfaceGrid& grid, TSweepHost& host,
                          TWireframe& wireframe);

// The whole sweep: ReadParameters, then DrawSurface.
TSweepOutcome Plocha(const TPanelTexts& fields, TView3D& view, TSurfaceGrid& grid, TSweepHost& host);

}  // namespace surfplot
