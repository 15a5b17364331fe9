// Everything a sampled picture goes through after the sweep: the plain wireframe, hidden lines
// removed (from the sweep's picture and drawn afresh), the vector picture's geometry in both
// modes, and a short sequence of view changes, each followed by a redraw in both modes as the
// view window redraws. The input is the sweep fuzzer's (PanelInput.h) up to its first NUL byte;
// the bytes after it are the view changes (ViewChanges.h). An input of odd length is swept with
// undefined points skipped, so that holes go through every drawing too.
// Each run requires: the picture with hidden lines removed sets no pixel that the plain picture
// does not, in red and blue only; removing hidden lines from the sweep's picture draws what a
// fresh drawing draws; every point of a vector picture lies in the frame on a set pixel of the
// raster drawn in its mode; a view change gives only finite fields, whose texts read back to
// them; the window's redraw, by a renderer that drew other views and grids before, equals a
// fresh renderer's drawing of the grid with those fields, fault and all; and so does its filled
// picture, whose mesh lies on the plain picture's lines and whose vector picture, with level
// curves, lies in the frame.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"
#include "PanelInput.h"
#include "RasterChecks.h"
#include "ViewChanges.h"
#include "app/HeadlessHost.h"
#include "app/SurfaceSweep.h"
#include "numeric/FieldText.h"
#include "numeric/FloatingPointFault.h"
#include "numeric/NumericField.h"
#include "view/SurfacePicture.h"
#include "view/VectorPicture.h"

using namespace surfplot;
using namespace surfplot::fuzzing;

namespace {

// A view whose raster has the picture's size.
TView3D PictureView()
{
    TView3D view;
    view.SetImageSize(PictureWidth, PictureHeight);
    return view;
}

// What the view window keeps from one run to the next (view/Draw3D.h): its picture, its renderer,
// the raster it shows and the one the next frame is drawn on.
struct TWindowState {
    TSurfacePicture Picture;
    TSurfaceRenderer Renderer;
    TView3D View = PictureView();
    TView3D Frame = PictureView();
};

TWindowState& Window()
{
    static TWindowState window;
    return window;
}

// Draws the picture; false when a fault ended the drawing.
bool DrawCompletes(TSurfaceRenderer& renderer, const TSurfacePicture& picture, TView3D& view)
{
    try {
        renderer.Draw(picture, view);
        return true;
    } catch (const TFloatingPointFault&) {
        return false;
    }
}

// The value that the field's text shows, read back as the panel reads it.
double ShownAndReadBack(double value)
{
    Require(std::isfinite(value), "a view change gives only finite field values");
    const std::optional<double> read = ReadNumericField(FieldText(value));
    Require(read && std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(value),
            "a field's text reads back to its value");
    return *read;
}

// The picture's fields as the panel shows them after a view change, read back.
TSurfacePicture ReadBackFields(const TSurfacePicture& picture)
{
    TSurfacePicture read{.Grid = picture.Grid, .Setting = {}, .HiddenLines = picture.HiddenLines, .Axes = {}, .Heights = {}, .Colouring = {}, .Contours = {}, .Surface = {}};
    const TProjection& p = picture.Setting.Projection;
    read.Setting.Projection = {ShownAndReadBack(p.ProjI1), ShownAndReadBack(p.ProjI2), ShownAndReadBack(p.ProjJ1),
                       ShownAndReadBack(p.ProjJ2), ShownAndReadBack(p.ProjK1), ShownAndReadBack(p.ProjK2)};
    const TWorldWindow& w = picture.Setting.Window;
    read.Setting.Window = {ShownAndReadBack(w.WindowX1), ShownAndReadBack(w.WindowX2), ShownAndReadBack(w.WindowY1),
                   ShownAndReadBack(w.WindowY2)};
    return read;
}

// The picture in both modes, each drawn by a fresh renderer. The rasters are kept from one
// drawing to the next, as the window keeps its own: Draw clears a raster before anything else.
struct TFreshDrawings {
    TView3D Plain = PictureView();
    TView3D Hidden = PictureView();
    bool PlainCompletes = false;
    bool HiddenCompletes = false;

    const TView3D& In(THiddenLines mode) const { return mode == THiddenLines::Show ? Plain : Hidden; }
    bool CompletesIn(THiddenLines mode) const { return mode == THiddenLines::Show ? PlainCompletes : HiddenCompletes; }
};

const TFreshDrawings& DrawAfresh(TSurfacePicture picture)
{
    static TFreshDrawings fresh;
    picture.HiddenLines = THiddenLines::Show;
    {
        TSurfaceRenderer renderer;
        fresh.PlainCompletes = DrawCompletes(renderer, picture, fresh.Plain);
    }
    picture.HiddenLines = THiddenLines::Remove;
    {
        TSurfaceRenderer renderer;
        fresh.HiddenCompletes = DrawCompletes(renderer, picture, fresh.Hidden);
    }
    const std::string_view broken = BrokenModeRule(fresh.Plain.Image, fresh.Hidden.Image, fresh.HiddenCompletes);
    if (!broken.empty()) Finding(broken);
    return fresh;
}

// Every point of the vector picture in the frame, on or next to a pixel that the raster drawing in
// the same mode set (a visible piece ends up to about a pixel from its first and last pixels), in
// that mode's colours; every run a line.
__attribute__((no_sanitize("coverage"))) bool VectorOnRaster(const TVectorPicture& vector, THiddenLines mode,
                                                             const TRaster& drawn)
{
    for (const TVectorPath& path : vector.Paths) {
        if (path.Colour != SurfaceRed && (mode == THiddenLines::Show || path.Colour != UndersideBlue)) return false;
        for (const std::vector<TVectorPoint>& run : path.Runs) {
            if (run.size() < 2) return false;
            for (const TVectorPoint& point : run) {
                if (!(point.X >= 0.0 && point.X <= PictureWidth && point.Y >= 0.0 && point.Y <= PictureHeight)) {
                    return false;
                }
                if (!SetNear(drawn, point.X, point.Y, 2)) return false;
            }
        }
    }
    return true;
}

// The vector picture in `mode`, as a vector file of the picture shows it.
void CheckVectorPicture(TSurfacePicture picture, THiddenLines mode, const TFreshDrawings& fresh)
{
    picture.HiddenLines = mode;
    Require(VectorOnRaster(VectorPictureOf(picture, TPictureSize{}), mode, fresh.In(mode).Image),
            "the vector picture lies on the raster picture's lines");
}

// What the sweep's picture goes through in the window (FinishSweep) and in surfplot --render:
// hidden lines removed from it, drawing again only where the two pictures differ.
void CheckRemovedFromPlain(TWindowState& window, const TFreshDrawings& fresh)
{
    window.Picture.HiddenLines = THiddenLines::Remove;
    try {
        window.Renderer.RemoveHiddenLinesFromPlain(window.Picture, window.View);
    } catch (const TFloatingPointFault&) {
        Require(!fresh.HiddenCompletes, "removing hidden lines from the sweep's picture faults where drawing does");
        Require(window.View.Image == fresh.Plain.Image, "a fault leaves the sweep's picture as it was");
        return;
    }
    Require(fresh.HiddenCompletes, "removing hidden lines from the sweep's picture faults where drawing does");
    Require(window.View.Image == fresh.Hidden.Image, "removing hidden lines from the sweep's picture draws it afresh");
}

// One view change as the window shows it (TDraw3D::ShowView): drawn by the window's renderer in
// its mode, kept unless that faults, then drawn in the other mode as the H key draws it.
void CheckViewChange(TWindowState& window, const TViewChange& change)
{
    TSurfacePicture& picture = window.Picture;
    TProjection projection = picture.Setting.Projection;
    TWorldWindow shownWindow = picture.Setting.Window;
    try {
        ApplyViewChange(change, PictureWidth, PictureHeight, projection, shownWindow);
    } catch (const TFloatingPointFault&) {
        return;  // the window drops the change
    }
    const TProjection lastProjection = picture.Setting.Projection;
    const TWorldWindow lastWindow = picture.Setting.Window;
    picture.Setting.Projection = projection;
    picture.Setting.Window = shownWindow;
    const TSurfacePicture shown = ReadBackFields(picture);
    const TFreshDrawings& fresh = DrawAfresh(shown);

    const THiddenLines other = change.Mode == THiddenLines::Show ? THiddenLines::Remove : THiddenLines::Show;
    for (const THiddenLines mode : {change.Mode, other}) {
        picture.HiddenLines = mode;
        const bool completes = DrawCompletes(window.Renderer, picture, window.Frame);
        Require(completes == fresh.CompletesIn(mode), "a redraw faults where a fresh drawing of its fields faults");
        Require(window.Frame.Image == fresh.In(mode).Image, "a redraw equals a fresh drawing of its fields");
        if (!completes) {
            picture.Setting.Projection = lastProjection;
            picture.Setting.Window = lastWindow;
            return;
        }
        std::swap(window.View, window.Frame);
    }
}

// Whether every pixel of the mesh over a filled picture is one that the plain picture sets: the
// mesh is the wireframe with hidden lines removed (no fill colour is that grey).
__attribute__((no_sanitize("coverage"))) bool MeshOnPlain(const TRaster& filled, const TRaster& plain)
{
    for (int r = 0; r < filled.Height(); ++r) {
        const std::uint8_t* pixel = filled.Row(r);
        const std::uint8_t* under = plain.Row(r);
        for (int c = 0; c < filled.Width(); ++c, pixel += 3, under += 3) {
            const bool mesh = pixel[0] == MeshGrey.Blue && pixel[1] == MeshGrey.Green && pixel[2] == MeshGrey.Red;
            const bool white = under[0] == 255 && under[1] == 255 && under[2] == 255;
            if (mesh && white) return false;
        }
    }
    return true;
}

// The filled picture at the view the changes end on: the window's renderer, which drew other views
// and modes before, draws what a fresh one draws, faulting where the hidden-line drawing faults,
// and its mesh lies on the plain picture's lines.
void CheckFilledPicture(TWindowState& window, TSurfacePicture picture, const TFreshDrawings& fresh)
{
    static TView3D afresh = PictureView();
    picture.Surface = {.Kind = TSurfaceKind::Filled, .Mesh = true};
    bool completes = false;
    {
        TSurfaceRenderer renderer;
        completes = DrawCompletes(renderer, picture, afresh);
    }
    Require(completes == fresh.HiddenCompletes, "a filled picture faults where hidden-line removal faults");
    Require(DrawCompletes(window.Renderer, picture, window.Frame) == completes,
            "a filled redraw faults where a fresh drawing faults");
    Require(window.Frame.Image == afresh.Image, "a filled redraw equals a fresh drawing");
    if (completes && fresh.PlainCompletes) {
        Require(MeshOnPlain(afresh.Image, fresh.Plain.Image), "the mesh lies on the plain picture's lines");
    }
    // Its vector picture without the mesh, level curves judged against the fill: every point
    // finite, every filled polygon reaching into the frame, every line in it.
    picture.Surface.Mesh = false;
    picture.Contours = {.Count = 5, .Values = {}, .Base = false};
    for (const TVectorPath& path : VectorPictureOf(picture, TPictureSize{}).Paths) {
        for (const std::vector<TVectorPoint>& run : path.Runs) {
            double left = run.front().X, right = left, top = run.front().Y, bottom = top;
            for (const TVectorPoint& point : run) {
                Require(std::isfinite(point.X) && std::isfinite(point.Y), "a filled vector picture's points are finite");
                left = std::min(left, point.X);
                right = std::max(right, point.X);
                top = std::min(top, point.Y);
                bottom = std::max(bottom, point.Y);
            }
            const bool inFrame = left >= -1.0 && right <= PictureWidth + 1.0 && top >= -1.0 && bottom <= PictureHeight + 1.0;
            const bool meetsFrame = right >= 0.0 && left <= PictureWidth && bottom >= 0.0 && top <= PictureHeight;
            Require(path.Filled ? meetsFrame || &run != &path.Runs.front() : inFrame,
                    "a filled vector picture's polygons reach into the frame and its lines lie in it");
        }
    }
}

void CheckPicture(const TSweepParameters& parameters, const std::vector<TViewChange>& changes)
{
    TWindowState& window = Window();
    TSurfacePicture& picture = window.Picture;
    picture.Setting.Projection = parameters.Setting.Projection;
    picture.Setting.Window = parameters.Setting.Window;
    picture.HiddenLines = THiddenLines::Show;
    THeadlessHost host;
    std::optional<TSweepOutcome> outcome;
    try {
        outcome = DrawSurface(parameters, window.View, picture.Grid, host, window.Renderer.Wireframe());
    } catch (const TFloatingPointFault&) {
    }
    Require(outcome != TSweepOutcome::Superseded, "a host that never supersedes gets every run to its end");

    if (outcome) {
        const TFreshDrawings& fresh = DrawAfresh(picture);
        Require(window.View.Image == fresh.Plain.Image, "the grid draws the sweep's picture again");
        CheckRemovedFromPlain(window, fresh);
    }
    for (const TViewChange& change : changes) CheckViewChange(window, change);
    // The vector pictures of the view that the changes end on, as a vector file written then
    // shows it: each picture builds its own buffers, so one view in each mode keeps runs short.
    const TFreshDrawings& fresh = DrawAfresh(picture);
    CheckVectorPicture(picture, THiddenLines::Show, fresh);
    CheckVectorPicture(picture, THiddenLines::Remove, fresh);
    CheckFilledPicture(window, picture, fresh);
}

void CheckInputPicture(std::string_view input)
{
    const std::size_t end = input.find('\0');
    const std::string_view fields = input.substr(0, end);
    const std::string_view changes = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    TSweepParameters parameters;
    try {
        parameters = ReadParameters(FieldsOf(fields));
    } catch (const TInputError&) {
        return;
    } catch (const TFloatingPointFault&) {
        return;
    }
    if (!WithinPowerBudget(parameters)) return;
    if (input.size() % 2 == 1) parameters.Undefined = TUndefinedPoints::Skip;
    CheckPicture(parameters, ViewChangesOf(changes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckInput(data, size, CheckInputPicture);
}
