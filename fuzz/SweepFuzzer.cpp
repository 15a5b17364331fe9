// The headless sweep with every panel field typed from the input. The input holds the fields'
// texts in panel order (the projection, the 2-D window, the boundary, then the formula), each
// ended by a line feed; fields the input does not reach keep their default text, and the formula
// takes the rest of the input. A run must end complete, with one message of the formula engine,
// refused with TInputError, or with the floating-point fault; the raster stays white and red.
// Fields whose formula would take too long in its whole powers are read but not drawn (see
// PowerWork.h).

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "PowerWork.h"
#include "app/HeadlessHost.h"
#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "formula/CompileFormula.h"
#include "numeric/FloatingPointFault.h"

using namespace surfplot;
using namespace surfplot::fuzzing;

namespace {

constexpr int ImageWidth = 600;
constexpr int ImageHeight = 500;

TPanelTexts FieldsOf(std::string_view input)
{
    TPanelTexts fields;
    for (int i = 0; i < PanelFieldCount && !input.empty(); ++i) {
        const auto field = static_cast<TPanelField>(i);
        const std::size_t end = field == TPanelField::Formula ? std::string_view::npos : input.find('\n');
        fields[field] = std::string(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return fields;
}

// What ReadParameters may store: it must store nothing when it refuses.
struct TStoredParameters {
    double Values[14];
    friend bool operator==(const TStoredParameters&, const TStoredParameters&) = default;
};

TStoredParameters StoredOf(const TView3D& view, const TSurfaceBoundary& boundary)
{
    return {{view.ProjI1, view.ProjI2, view.ProjJ1, view.ProjJ2, view.ProjK1, view.ProjK2, view.WindowX1,
             view.WindowX2, view.WindowY1, view.WindowY2, boundary.BoundX1, boundary.BoundX2, boundary.BoundY1,
             boundary.BoundY2}};
}

// Kept out of the coverage: its branches say nothing about the code under test, and it visits
// every pixel.
__attribute__((no_sanitize("coverage"))) bool OnlyWhiteAndRed(const TRaster& raster)
{
    for (int r = 0; r < raster.Height(); ++r) {
        const std::uint8_t* pixel = raster.Row(r);
        for (int c = 0; c < raster.Width(); ++c, pixel += 3) {
            const bool white = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
            const bool red = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255;
            if (!white && !red) return false;
        }
    }
    return true;
}

// The grid values of one axis as the sweep walks them: from the lower bound by repeated addition
// of the step, formed in extended precision, while not above the upper bound.
std::vector<double> GridOf(double lower, double upper)
{
    const double step = GridStep(lower, upper);
    std::vector<double> values;
    double value = lower;
    do {
        values.push_back(value);
        value = static_cast<double>(static_cast<long double>(value) + step);
    } while (!(value > upper) && values.size() < PolylineCapacity);
    return values;
}

// Whether the powers of the formula take few enough multiplications over the whole grid.
bool WithinPowerBudget(const std::string& formula, const TSurfaceBoundary& boundary)
{
    TPostfixCode code{};
    std::string errorText;
    try {
        CompileFormula(formula, code, errorText);
    } catch (const TFloatingPointFault&) {
        return true;
    }
    if (!errorText.empty()) return true;
    double work = 0.0;
    for (const double x : GridOf(boundary.BoundX1, boundary.BoundX2)) {
        for (const double y : GridOf(boundary.BoundY1, boundary.BoundY2)) {
            TFormulaVariables at;
            at.CurrentX = x;
            at.CurrentY = y;
            work += PowerWork(code, at);
            if (work > PowerBudget) return false;
        }
    }
    return true;
}

void CheckDrawing(const std::string& formula, TView3D& view, const TSurfaceBoundary& boundary)
{
    THeadlessHost host;
    try {
        const TSweepOutcome outcome = DrawSurface(formula, view, boundary, host);
        Require(outcome != TSweepOutcome::Superseded, "a host that never supersedes gets every run to its end");
        if (outcome == TSweepOutcome::Complete) {
            Require(host.Messages.empty(), "a complete run shows no message");
        } else {
            Require(host.Messages.size() == 1, "a run that ends with a message shows exactly one");
            Require(IsFormulaMessage(host.Messages[0]), "the sweep shows only the formula engine's messages");
        }
    } catch (const TFloatingPointFault&) {
        Require(host.Messages.empty(), "a run that ends with a fault shows no message");
    }
    Require(view.Image.Width() == ImageWidth && view.Image.Height() == ImageHeight, "the raster keeps its size");
    Require(OnlyWhiteAndRed(view.Image), "the sweep paints only white and red");
}

// One view for every run, so that its raster is not allocated anew each time: a run reads nothing
// of it that ReadParameters and DrawSurface do not set first.
TView3D& SharedView()
{
    static TView3D view = [] {
        TView3D fresh;
        fresh.SetImageSize(ImageWidth, ImageHeight);
        return fresh;
    }();
    return view;
}

void CheckSweep(std::string_view input)
{
    TView3D& view = SharedView();
    TSurfaceBoundary boundary;
    const TStoredParameters before = StoredOf(view, boundary);
    std::string formula;
    try {
        formula = ReadParameters(FieldsOf(input), view, boundary);
    } catch (const TInputError&) {
        Require(StoredOf(view, boundary) == before, "refused input stores nothing");
        return;
    } catch (const TFloatingPointFault& fault) {
        Require(fault.Kind() == TFloatFaultKind::Overflow, "reading the fields raises only overflow");
        Require(StoredOf(view, boundary) == before, "a field that overflows stores nothing");
        return;
    }
    if (!WithinPowerBudget(formula, boundary)) return;
    CheckDrawing(formula, view, boundary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckInput(data, size, CheckSweep);
}
