// One frame of turning the default surface filled and lit, with its mesh and without, beside the
// plain red frame of the same grid in the same run, at the default grid and at 400 steps.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/Concat.h"
#include "bench/PictureFrame.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

// The default surface sampled in `steps` steps, then drawn again from its grid frame after frame:
// the wireframe when `surface` is, else filled.
void FilledFrame(benchmark::State& state, int steps, TSurfaceStyle surface)
{
    TSampledPicture sampled(steps);
    sampled.Picture.Surface = surface;
    TimeFrames(state, sampled);
}

}  // namespace

void RegisterFilledBenchmarks()
{
    struct TStyle {
        const char* Name;
        TSurfaceStyle Surface;
    };
    const TStyle styles[] = {{"_plain", {.Kind = TSurfaceKind::Wire, .Mesh = true}},
                             {"_filled_mesh", {.Kind = TSurfaceKind::Filled, .Mesh = true}},
                             {"_filled", {.Kind = TSurfaceKind::Filled, .Mesh = false}}};
    for (const int steps : {40, 400}) {
        for (const TStyle& style : styles) {
            const std::string name = Concat("filled/frame_steps", std::to_string(steps), style.Name);
            benchmark::RegisterBenchmark(name.c_str(), FilledFrame, steps, style.Surface)->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace surfplot::bench
