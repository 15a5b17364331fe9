// One frame of turning the default surface with 10 level curves, beside the same frame without
// them, at the default grid and at 400 steps, plain and with hidden lines removed; and with hidden
// lines removed and the curves on the base plane too.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "bench/BenchCases.h"
#include "bench/Concat.h"
#include "bench/CountingAllocator.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

class TQuietHost : public TSweepHost {
public:
    void RepaintImage() override {}
    bool ProcessMessages() override { return true; }
    void ShowError(const TSweepMessage&) override {}
};

// The default surface sampled in `steps` steps, then drawn again from its grid frame after frame,
// with `levels` nice level curves (none for 0), on the base plane too when `base`.
void ContourFrame(benchmark::State& state, int steps, THiddenLines hiddenLines, int levels, bool base)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    TSurfacePicture picture;
    TQuietHost host;
    const TSweepParameters parameters = ReadParameters(TPanelTexts(), steps);
    DrawSurface(parameters, *view, picture.Grid, host);
    picture.Setting = parameters.Setting;
    picture.HiddenLines = hiddenLines;
    picture.Contours = {.Count = levels, .Values = {}, .Base = base};
    TSurfaceRenderer renderer;
    renderer.Draw(picture, *view);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        renderer.Draw(picture, *view);
        allocations += AllocationCount() - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

void RegisterContourBenchmarks()
{
    for (const int steps : {40, 400}) {
        for (const THiddenLines hidden : {THiddenLines::Show, THiddenLines::Remove}) {
            for (const int levels : {0, 10}) {
                const std::string name = Concat("contour/frame_steps", std::to_string(steps), hidden == THiddenLines::Remove ? "_hidden" : "",
                                                levels > 0 ? "_10_levels" : "_plain");
                benchmark::RegisterBenchmark(name.c_str(), ContourFrame, steps, hidden, levels, false)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
        benchmark::RegisterBenchmark(Concat("contour/frame_steps", std::to_string(steps), "_hidden_10_levels_base").c_str(),
                                     ContourFrame, steps, THiddenLines::Remove, 10, true)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace surfplot::bench
