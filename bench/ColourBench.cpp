// One frame of turning the view with the lines coloured by height, beside the same frame in red:
// at the default grid and at 400 steps, every line shown and hidden lines removed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/SurfaceSweep.h"
#include "bench/BenchCases.h"
#include "bench/Concat.h"
#include "bench/PictureFrame.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

// The default surface sampled with `steps`, drawn again from its grid as each frame of a drag is.
void ColourFrame(benchmark::State& state, int steps, THiddenLines hiddenLines, TSurfaceColouring colouring)
{
    TSampledPicture sampled(steps);
    sampled.Picture.HiddenLines = hiddenLines;
    sampled.Picture.Colouring = colouring;
    TimeFrames(state, sampled);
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
