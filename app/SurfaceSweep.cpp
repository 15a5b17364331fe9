#include "app/SurfaceSweep.h"

#include "formula/CompileFormula.h"
#include "formula/FormulaHints.h"
#include "formula/SyntaxMark.h"
#include "numeric/FloatingPointFault.h"
#include "numeric/TextToReal.h"
#include "surface/CurvesAhead.h"

namespace surfplot {

namespace {

// One run's grid and its drawing, so that a curve is sampled and drawn in one step.
class TSweep {
public:
    TSweep(const TSweepParameters& parameters, TView3D& view, TSurfaceGrid& grid, TSweepHost& host,
           TWireframe& wireframe)
        : parameters_(parameters), view_(view), grid_(grid), host_(host), wireframe_(wireframe)
    {
    }

    TSweepOutcome Run();

private:
    // Samples the curve along y at XValues[ix], or takes it from the workers sampling ahead. False
    // when a message ended the run there.
    bool SampleCurve(int ix);
    // Draws a curve of the sweep's picture with `drawCurve`; a provisional picture stops being
    // drawn at its first fault (TSweepParameters::ProvisionalPicture).
    template <class TDrawCurve>
    void DrawCurve(TDrawCurve&& drawCurve);
    bool ShowError(TSweepMessage message)
    {
        host_.ShowError(message);
        return false;
    }

    const TSweepParameters& parameters_;
    TView3D& view_;
    TSurfaceGrid& grid_;
    TSweepHost& host_;
    TPostfixCode code_{};
    TWireframe& wireframe_;
    std::optional<TSweepMessage> firstUndefined_;
    bool drawingStopped_ = false;
    // On a grid finer than the default, the curves along y sampled on every core; joined when the
    // first family ends, or the run however it ends.
    std::optional<TCurvesAhead> ahead_;
};

bool TSweep::SampleCurve(int ix)
{
    if (const std::optional<TSweepMessage> message =
            ahead_ ? ahead_->Take(ix, &firstUndefined_)
                   : SampleCurveAlongY(code_, grid_, ix, parameters_.Undefined, &firstUndefined_)) {
        TSweepMessage shown = *message;
        // Only a faulty form has no point; its mark is found from the text.
        if (!shown.Where && !shown.SyntaxColumn) shown.SyntaxColumn = SyntaxFaultColumn(parameters_.Formula);
        return ShowError(shown);
    }
    return true;
}

template <class TDrawCurve>
void TSweep::DrawCurve(TDrawCurve&& drawCurve)
{
    if (drawingStopped_) return;
    if (!parameters_.ProvisionalPicture) {
        drawCurve();
        return;
    }
    try {
        drawCurve();
    } catch (const TFloatingPointFault&) {
        drawingStopped_ = true;
    }
}

TSweepOutcome TSweep::Run()
{
    const TSurfaceBoundary& boundary = parameters_.Boundary;
    view_.StartPicture(parameters_.Setting);
    const TGridAxis xAxis = WalkGridAxis(boundary.BoundX1, boundary.BoundX2, parameters_.GridSteps);
    const TGridAxis yAxis = WalkGridAxis(boundary.BoundY1, boundary.BoundY2, parameters_.GridSteps);
    grid_.Reset(xAxis.Values, yAxis.Values);
    wireframe_.Prepare(grid_);
    wireframe_.CutAt(parameters_.Heights);

    if (const TFormulaMessage message = CompileFormula(parameters_.Formula, code_)) {
        ShowError({std::string(message.Text), std::nullopt, SyntaxFaultColumn(parameters_.Formula)});
        return TSweepOutcome::FormulaError;
    }

    if (parameters_.GridSteps > DefaultGridSteps && parameters_.SamplingThreads != 1) {
        const unsigned threads = parameters_.SamplingThreads == 0 ? SamplingThreads() : parameters_.SamplingThreads;
        ahead_.emplace(code_, grid_, parameters_.Undefined, threads);
    }
    const int curves = grid_.CountX() + grid_.CountY();
    // First family: sample and draw a curve along y for each grid value of x. The sum after the
    // last grid value of an axis is formed where stepping along that axis ends.
    for (int ix = 0; ix < grid_.CountX(); ++ix) {
        if (!SampleCurve(ix)) return TSweepOutcome::FormulaError;
        if (yAxis.OverflowsAfterLast) RaiseFloatFault(TFloatFaultKind::Overflow);
        grid_.SampledCurves = ix + 1;
        DrawCurve([&] { wireframe_.DrawCurveAlongY(grid_, ix, view_, SurfaceRed); });
        if (ix + 1 == grid_.CountX() && xAxis.OverflowsAfterLast) {
            grid_.EndsAfterCurvesAlongY = true;
            RaiseFloatFault(TFloatFaultKind::Overflow);
        }
        host_.RepaintImage();
        host_.ShowProgress(ix + 1, curves);
        if (!host_.ProcessMessages()) return TSweepOutcome::Superseded;
    }
    ahead_.reset();

    // Second family: a curve along x for each grid value of y, through the same grid points.
    for (int iy = 0; iy < grid_.CountY(); ++iy) {
        DrawCurve([&] { wireframe_.DrawCurveAlongX(grid_, iy, view_, SurfaceRed); });
        if (!host_.ProcessMessages()) return TSweepOutcome::Superseded;
        host_.RepaintImage();
        host_.ShowProgress(grid_.CountX() + iy + 1, curves);
        if (!host_.ProcessMessages()) return TSweepOutcome::Superseded;
    }
    if (firstUndefined_) host_.ShowNote(UndefinedNote(grid_, *firstUndefined_));
    return TSweepOutcome::Complete;
}

}  // namespace

std::string WhereText(const TGridPoint& point)
{
    return "at x = " + ShortestText(point.X) + ", y = " + ShortestText(point.Y);
}

std::string UndefinedNote(const TSurfaceGrid& grid, const TSweepMessage& first)
{
    std::string note = std::to_string(grid.UndefinedPoints) + " of " + std::to_string(grid.PointCount()) +
                       " points undefined; first: " + first.Text;
    if (first.Where) note += " " + WhereText(*first.Where);
    return note;
}

std::optional<std::string> MessageHint(const TSweepMessage& message, std::string_view formula)
{
    if (message.Where) return std::string(UndefinedPointsHint);
    return FormulaHint(formula);
}

TSweepOutcome DrawSurface(const TSweepParameters& parameters, TView3D& view, TSurfaceGrid& grid, TSweepHost& host)
{
    TWireframe wireframe;
    return DrawSurface(parameters, view, grid, host, wireframe);
}

TSweepOutcome DrawSurface(const TSweepParameters& parameters, TView3D& view, TSurfaceGrid& grid, TSweepHost& host,
                          TWireframe& wireframe)
{
    TSweep sweep(parameters, view, grid, host, wireframe);
    return sweep.Run();
}

TSweepOutcome Plocha(const TPanelTexts& fields, TView3D& view, TSurfaceGrid& grid, TSweepHost& host)
{
    return DrawSurface(ReadParameters(fields), view, grid, host);
}

}  // namespace surfplot
