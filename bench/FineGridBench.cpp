// The default surface on a grid of 400 steps each way (401 x 401 = 160,801 points): the headless
// sweep sampling on every core and on the drawing thread alone, timed by the elapsed time (the
// workers' processor time is not the drawing thread's), and one redraw frame of each kind.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "bench/BenchCases.h"
#include "bench/Concat.h"
#include "bench/CountingAllocator.h"
#include "bench/PictureFrame.h"
#include "formula/EvaluateFormula.h"
#include "surface/CurvesAhead.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

constexpr int FineSteps = 400;

// What Start does with the default fields and --steps=400, without a window, sampling with
// `threads` (0: every core; 1: the drawing thread alone).
void FineHeadlessSweep(benchmark::State& state, unsigned threads)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    const TPanelTexts fields;
    TSurfaceGrid grid;
    TWireframe wireframe;
    TQuietHost host;
    std::uint64_t allocations = 0;
    const std::uint64_t evaluationsBefore = EvaluationCount();
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        TSweepParameters parameters = ReadParameters(fields, FineSteps);
        parameters.SamplingThreads = threads;
        const TSweepOutcome outcome = DrawSurface(parameters, *view, grid, host, wireframe);
        allocations += AllocationCount() - before;
        if (outcome != TSweepOutcome::Complete) [[unlikely]] {
            state.SkipWithError(Concat("the sweep did not complete: ", host.Message).c_str());
            break;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double evaluations = static_cast<double>(EvaluationCount() - evaluationsBefore) / iterations;
    state.counters["evaluations"] = evaluations;
    state.counters["allocations"] = static_cast<double>(allocations) / iterations;
    state.counters["allocations/point"] = static_cast<double>(allocations) / (iterations * evaluations);
    state.counters["threads"] = threads == 0 ? SamplingThreads() : threads;
}

// One frame of turning the view of the 400-step surface: drawn again from its grid.
void FineRedrawFrame(benchmark::State& state, THiddenLines hiddenLines)
{
    TSampledPicture sampled(FineSteps);
    sampled.Picture.HiddenLines = hiddenLines;
    TimeFrames(state, sampled);
}

}  // namespace

void RegisterFineGridBenchmarks()
{
    benchmark::RegisterBenchmark("fine/headless", FineHeadlessSweep, 0u)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("fine/headless_one_thread", FineHeadlessSweep, 1u)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("fine/redraw_frame", FineRedrawFrame, THiddenLines::Show)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fine/redraw_frame_hidden_lines", FineRedrawFrame, THiddenLines::Remove)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace surfplot::bench
