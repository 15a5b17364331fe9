#pragma once
// The surface sweep that Start runs: read the fields, clear the view, compile the formula once,
// then draw one family of curves along y and one along x, curve by curve.

#include <stdexcept>
#include <string>

#include "app/PanelFields.h"
#include "view/View3D.h"

namespace surfplot {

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
    // Shows a message of the formula engine.
    virtual void ShowError(const std::string& text) = 0;
};

// The rectangle of the x-y plane over which the surface is drawn; shared by every run.
struct TSurfaceBoundary {
    double BoundX1 = 0.0;
    double BoundX2 = 0.0;
    double BoundY1 = 0.0;
    double BoundY2 = 0.0;
};

// A field that is not a number, or a range the sweep refuses; raised before anything is stored.
class TInputError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TSweepOutcome { Complete, FormulaError, Superseded };

// The grid step: one fortieth of the range, formed in extended precision.
double GridStep(double lower, double upper);

// Converts every numeric field and, only when all are numbers and both ranges can be swept,
// stores them into the view's projection and world window and into the boundary. Gives the
// formula text. Raises TInputError, or the overflow fault for a value beyond the double range.
std::string ReadParameters(const TPanelTexts& fields, TView3D& view, TSurfaceBoundary& boundary);

// Clears the view, sets its world window and draws both families of curves. A message of the
// formula engine goes to the host and ends the run; a floating-point fault propagates.
TSweepOutcome DrawSurface(const std::string& formula, TView3D& view, const TSurfaceBoundary& boundary,
                          TSweepHost& host);

// The whole sweep: ReadParameters, then DrawSurface.
TSweepOutcome Plocha(const TPanelTexts& fields, TView3D& view, TSurfaceBoundary& boundary, TSweepHost& host);

}  // namespace surfplot
