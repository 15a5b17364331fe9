#include "app/SurfaceSweep.h"

#include <optional>

#include "formula/CompileFormula.h"
#include "formula/EvaluateFormula.h"
#include "numeric/Extended.h"

namespace surfplot {

namespace {

// The next grid value: the sum formed in extended precision and stored as a double.
double NextGridValue(double value, double step) { return StoreReal(static_cast<long double>(value) + step); }

double EvaluateAtCurrentPoint(const TView3D& view, const TPostfixCode& code, std::string& errorText)
{
    const TFormulaVariables variables{view.CurrentX, view.CurrentY, view.ParamK, view.ParamN,
                                      view.ParamR,   view.ParamS,   view.ParamT, view.ParamZ};
    return EvaluateFormula(variables, code, errorText);
}

// One grid line of the surface being built.
struct TCurveAxis {
    double TView3D::*Moving;  // the coordinate that runs along the curve
    double Step;
    double Lower;
    double Upper;
};

// Builds one curve into PolylineBuffer: the moving coordinate runs from the lower bound by
// repeated addition while it is not above the upper one. Gives the number of points, or nothing
// when the formula engine gave a message. The buffer is never written past its end.
std::optional<std::uint16_t> BuildCurve(TView3D& view, const TCurveAxis& axis, const TPostfixCode& code,
                                        std::string& errorText)
{
    view.*axis.Moving = axis.Lower;
    int count = 0;
    do {
        view.PolylineBuffer[count] = {view.CurrentX, view.CurrentY, EvaluateAtCurrentPoint(view, code, errorText)};
        if (!errorText.empty()) return std::nullopt;
        view.*axis.Moving = NextGridValue(view.*axis.Moving, axis.Step);
        ++count;
    } while (!(view.*axis.Moving > axis.Upper) && count < PolylineCapacity);
    return static_cast<std::uint16_t>(count);
}

// Builds one curve and draws it. False when the formula engine gave a message instead: the host
// shows it, and the curve is not drawn.
bool DrawCurve(TView3D& view, const TCurveAxis& axis, const TPostfixCode& code, std::string& errorText,
               TSweepHost& host)
{
    const std::optional<std::uint16_t> count = BuildCurve(view, axis, code, errorText);
    if (!count) {
        host.ShowError(errorText);
        return false;
    }
    view.DrawPolyline3D(view.PolylineBuffer, *count, view.ColorRed, view.ColorGreen, view.ColorBlue);
    return true;
}

}  // namespace

TSweepOutcome DrawSurface(const std::string& formula, TView3D& view, const TSurfaceBoundary& boundary,
                          TSweepHost& host)
{
    view.FillImage(255, 255, 255);
    view.SetWorldWindow(view.WindowX1, view.WindowX2, view.WindowY1, view.WindowY2);
    view.ColorRed = 255;
    view.ColorGreen = 0;
    view.ColorBlue = 0;
    view.StepX = GridStep(boundary.BoundX1, boundary.BoundX2);
    view.StepY = GridStep(boundary.BoundY1, boundary.BoundY2);
    view.CurrentX = boundary.BoundX1;

    TPostfixCode code{};
    std::string errorText;
    CompileFormula(formula, code, errorText);

    // First family: a curve along y for each grid value of x.
    const TCurveAxis alongY{&TView3D::CurrentY, view.StepY, boundary.BoundY1, boundary.BoundY2};
    do {
        if (!DrawCurve(view, alongY, code, errorText, host)) return TSweepOutcome::FormulaError;
        view.CurrentX = NextGridValue(view.CurrentX, view.StepX);
        host.RepaintImage();
        if (!host.ProcessMessages()) return TSweepOutcome::Superseded;
    } while (!(view.CurrentX > boundary.BoundX2));

    // Second family: a curve along x for each grid value of y.
    view.CurrentY = boundary.BoundY1;
    const TCurveAxis alongX{&TView3D::CurrentX, view.StepX, boundary.BoundX1, boundary.BoundX2};
    do {
        if (!DrawCurve(view, alongX, code, errorText, host)) return TSweepOutcome::FormulaError;
        view.CurrentY = NextGridValue(view.CurrentY, view.StepY);
        if (!host.ProcessMessages()) return TSweepOutcome::Superseded;
        host.RepaintImage();
        if (!host.ProcessMessages()) return TSweepOutcome::Superseded;
    } while (!(view.CurrentY > boundary.BoundY2));
    return TSweepOutcome::Complete;
}

TSweepOutcome Plocha(const TPanelTexts& fields, TView3D& view, TSurfaceBoundary& boundary, TSweepHost& host)
{
    const std::string formula = ReadParameters(fields, view, boundary);
    return DrawSurface(formula, view, boundary, host);
}

}  // namespace surfplot
