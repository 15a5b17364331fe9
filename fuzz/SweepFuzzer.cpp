// The headless sweep with every panel field typed from the input (PanelInput.h). A run must end
// complete, with one message of the formula engine, refused with TInputError, or with the
// floating-point fault; the raster stays white and red, and the grid draws the same picture again.
// Fields whose formula would take too long in its whole powers are read but not drawn (see
// PowerWork.h).

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "PanelInput.h"
#include "RasterChecks.h"
#include "app/HeadlessHost.h"
#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "numeric/FloatingPointFault.h"
#include "view/SurfacePicture.h"

using namespace surfplot;
using namespace surfplot::fuzzing;

namespace {

// One view and one grid for every run, so that the raster is not allocated anew each time: a run
// reads nothing of them that it does not set first.
TView3D& SharedView()
{
    static TView3D view = [] {
        TView3D fresh;
        fresh.SetImageSize(PictureWidth, PictureHeight);
        return fresh;
    }();
    return view;
}

// The picture drawn again from the grid, without evaluating, is the sweep's own.
void CheckRedraw(const TSweepParameters& parameters, const TSurfaceGrid& grid, const TRaster& picture)
{
    static TView3D again = SharedView();
    static TSurfaceRenderer renderer;
    static TSurfacePicture redrawn;
    redrawn.Grid = grid;
    redrawn.Setting = parameters.Setting;
    renderer.Draw(redrawn, again);
    Require(again.Image == picture, "the grid draws the sweep's picture again");
}

void CheckDrawing(const TSweepParameters& parameters)
{
    TView3D& view = SharedView();
    static TSurfaceGrid grid;
    THeadlessHost host;
    try {
        const TSweepOutcome outcome = DrawSurface(parameters, view, grid, host);
        Require(outcome != TSweepOutcome::Superseded, "a host that never supersedes gets every run to its end");
        if (outcome == TSweepOutcome::Complete) {
            Require(!host.Message, "a complete run shows no message");
        } else {
            Require(host.Message.has_value(), "a run that ends early shows its message");
            Require(IsFormulaMessage(host.Message->Text) || host.Message->Where.has_value(),
                    "the sweep shows the formula engine's messages, and faults only with their point");
        }
        CheckRedraw(parameters, grid, view.Image);
    } catch (const TFloatingPointFault&) {
        Require(!host.Message, "a run that ends with a fault shows no message");
    }
    Require(view.Image.Width() == PictureWidth && view.Image.Height() == PictureHeight, "the raster keeps its size");
    Require(OnlyWhiteAndRed(view.Image), "the sweep paints only white and red");
}

void CheckSweep(std::string_view input)
{
    TSweepParameters parameters;
    try {
        parameters = ReadParameters(FieldsOf(input));
    } catch (const TInputError&) {
        return;
    } catch (const TFloatingPointFault& fault) {
        Require(fault.Kind() == TFloatFaultKind::Overflow, "reading the fields raises only overflow");
        return;
    }
    if (!WithinPowerBudget(parameters)) return;
    CheckDrawing(parameters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckInput(data, size, CheckSweep);
}
