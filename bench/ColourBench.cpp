// One frame of turning the view with the lines coloured by height, beside the same frame in red:
// at the default grid and at 400 steps, every line shown and hidden lines removed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

// The default surface sampled with `steps`, drawn again from its grid as each frame of a drag is.
void ColourFrame(benchmark::State& state, int steps, THiddenLines hiddenLines, TSurfaceColouring colouring)
{
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    TSurfacePicture picture;
    TQuietHost host;
    const TSweepParameters parameters = ReadParameters(TPanelTexts(), steps);
    DrawSurface(parameters, *view, picture.Grid, host);
    picture.Setting = parameters.Setting;
    picture.HiddenLines = hiddenLines;
    picture.Colouring = colouring;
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

void RegisterColourBenchmarks()
{
    constexpr TSurfaceColouring Red{};
    constexpr TSurfaceColouring Viridis{.Mode = TColouringMode::Height, .Map = TColourMapName::Viridis};
    for (const int steps : {DefaultGridSteps, 400}) {
        for (const THiddenLines hidden : {THiddenLines::Show, THiddenLines::Remove}) {
            const char* mode = hidden == THiddenLines::Remove ? "_hidden_lines" : "";
            benchmark::RegisterBenchmark(Concat("colour/frame", mode, "_red/steps:", std::to_string(steps)).c_str(), ColourFrame, steps,
                                         hidden, Red)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Concat("colour/frame", mode, "_height/steps:", std::to_string(steps)).c_str(), ColourFrame,
                                         steps, hidden, Viridis)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace surfplot::bench
