// The whole headless sweep of the default picture, with its heap allocations counted, alone and
// followed by the redraw without hidden lines; one redraw frame of each kind; and DrawLine on a
// long line of each case of its table.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>


#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "app/ViewOptions.h"
#include "bench/BenchCases.h"
#include "bench/Concat.h"
#include "bench/CountingAllocator.h"
#include "formula/EvaluateFormula.h"
#include "files/TextEngine.h"
#include "view/PictureAxes.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

// A host with nothing to show: it only counts the curves it is told to repaint.
class TCountingHost : public TSweepHost {
public:
    void RepaintImage() override { ++Repaints; }
    bool ProcessMessages() override { return true; }
    void ShowError(const TSweepMessage& message) override { Message = message.Text; }

    long Repaints = 0;
    std::string Message;
};

// What Start does with the default fields, without a window: ReadParameters, then DrawSurface. The
// wireframe lives across runs, as the window's does.
void HeadlessSweep(benchmark::State& state)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    const TPanelTexts fields;
    TSurfaceGrid grid;
    TWireframe wireframe;
    TCountingHost host;
    std::uint64_t allocations = 0;
    const std::uint64_t evaluationsBefore = EvaluationCount();
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        const TSweepOutcome outcome = DrawSurface(ReadParameters(fields), *view, grid, host, wireframe);
        allocations += AllocationCount() - before;
        if (outcome != TSweepOutcome::Complete) [[unlikely]] {
            state.SkipWithError(Concat("the sweep did not complete: ", host.Message).c_str());
            break;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double evaluations = static_cast<double>(EvaluationCount() - evaluationsBefore) / iterations;
    state.counters["curves"] = static_cast<double>(host.Repaints) / iterations;
    state.counters["evaluations"] = evaluations;
    state.counters["allocations/point"] = static_cast<double>(allocations) / (iterations * evaluations);
    state.counters["allocations"] = static_cast<double>(allocations) / iterations;
}

// One frame of turning the view: the default surface drawn again from its grid, with no
// evaluation: re-project every point, clear the raster, draw the 82 curves; with hidden lines
// removed, the cells filled into the front buffer and every edge judged pixel by pixel.
// With axes, the frame is followed by their layout on it and their drawing, as every frame of the
// view window with Show Axes on. With `heights`, the curves cut to them.
void RedrawFrame(benchmark::State& state, THiddenLines hiddenLines, bool axes, THeightRange heights = {})
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    TSurfacePicture picture;
    TCountingHost host;
    const TSweepParameters parameters = ReadParameters(TPanelTexts());
    DrawSurface(parameters, *view, picture.Grid, host);
    picture.Setting = parameters.Setting;
    picture.HiddenLines = hiddenLines;
    picture.Axes = {.Show = axes, .Title = std::string(InfoOf(TPanelField::Formula).DefaultText)};
    const TTextEngine* text = axes ? &LoadTextEngine() : nullptr;
    picture.Heights = heights;
    TSurfaceRenderer renderer;
    renderer.Draw(picture, *view);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        renderer.Draw(picture, *view);
        if (text != nullptr) DrawPictureAxes(picture, view->Image, *text);
        allocations += AllocationCount() - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// What surfplot --render --hidden-lines=remove does with the default fields: the headless sweep,
// then its plain picture turned into the one with hidden lines removed. The renderer lives across
// runs, as in a window.
void HeadlessSweepRemovingHiddenLines(benchmark::State& state)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    const TPanelTexts fields;
    TSurfacePicture picture;
    picture.HiddenLines = THiddenLines::Remove;
    TSurfaceRenderer renderer;
    TCountingHost host;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        const TSweepParameters parameters = ReadParameters(fields);
        const TSweepOutcome outcome = DrawSurface(parameters, *view, picture.Grid, host, renderer.Wireframe());
        picture.Setting = parameters.Setting;
        renderer.RemoveHiddenLinesFromPlain(picture, *view);
        allocations += AllocationCount() - before;
        if (outcome != TSweepOutcome::Complete) [[unlikely]] {
            state.SkipWithError(Concat("the sweep did not complete: ", host.Message).c_str());
            break;
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// What surfplot --render --z-scale=auto --fit does with the default fields: the headless sweep,
// the height scale and the fit worked out from its grid, and the picture drawn again under them.
void HeadlessSweepFitted(benchmark::State& state)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    const TPanelTexts fields;
    TViewOptions options;
    options.HeightToFit = true;
    options.Fit = true;
    TSurfacePicture picture;
    TSurfaceRenderer renderer;
    TCountingHost host;
    for (auto _ : state) {
        const TSweepParameters parameters = ReadParameters(fields);
        DrawSurface(parameters, *view, picture.Grid, host, renderer.Wireframe());
        picture.Setting = parameters.Setting;
        ChangeViewAfterSampling(options, picture.Grid, picture.Setting.Projection, picture.Setting.Window,
                                PictureWidth, PictureHeight);
        renderer.Draw(picture, *view);
    }
}

// The height scale and the fit alone, worked out from the default surface's grid.
void ChooseHeightsAndFit(benchmark::State& state)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    TSurfaceGrid grid;
    TCountingHost host;
    const TSweepParameters parameters = ReadParameters(TPanelTexts());
    DrawSurface(parameters, *view, grid, host);
    TViewOptions options;
    options.HeightToFit = true;
    options.Fit = true;
    for (auto _ : state) {
        TViewSetting setting = parameters.Setting;
        ChangeViewAfterSampling(options, grid, setting.Projection, setting.Window, PictureWidth, PictureHeight);
        benchmark::DoNotOptimize(setting);
    }
}

std::int64_t PixelCount(const TLineCase& line)
{
    return 1 + std::max(std::abs(line.To.Column - line.From.Column), std::abs(line.To.Row - line.From.Row));
}

void DrawOneLine(benchmark::State& state, const TLineCase& line)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    view->FillImage(255, 255, 255);
    for (auto _ : state) {
        view->DrawLine(line.From, line.To, 255, 0, 0);
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(PixelCount(line)),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

void RegisterSweepBenchmarks()
{
    benchmark::RegisterBenchmark("sweep/headless", HeadlessSweep)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sweep/redraw_frame", RedrawFrame, THiddenLines::Show, false, THeightRange{})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sweep/redraw_frame_axes", RedrawFrame, THiddenLines::Show, true, THeightRange{})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sweep/headless_hidden_lines", HeadlessSweepRemovingHiddenLines)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sweep/redraw_frame_hidden_lines", RedrawFrame, THiddenLines::Remove, false, THeightRange{})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sweep/redraw_frame_hidden_lines_axes", RedrawFrame, THiddenLines::Remove, true, THeightRange{})
        ->Unit(benchmark::kMicrosecond);
    // The default bump cut at half its height: about a tenth of its points lie beyond the bound.
    benchmark::RegisterBenchmark("sweep/redraw_frame_cut", RedrawFrame, THiddenLines::Show, false,
                                 THeightRange{.Low = std::nullopt, .High = 0.5})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sweep/headless_fitted", HeadlessSweepFitted)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("view/choose_heights_and_fit", ChooseHeightsAndFit)->Unit(benchmark::kMicrosecond);
    for (const TLineCase& line : LineCases) {
        benchmark::RegisterBenchmark(Concat("draw_line/", line.Key).c_str(), DrawOneLine, line);
    }
}

}  // namespace surfplot::bench
