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
#include "bench/PictureFrame.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

// The default surface sampled in `steps` steps, then drawn again from its grid frame after frame,
// with `levels` nice level curves (none for 0), on the base plane too when `base`.
void ContourFrame(benchmark::State& state, int steps, THiddenLines hiddenLines, int levels, bool base)
{
    TSampledPicture sampled(steps);
    sampled.Picture.HiddenLines = hiddenLines;
    sampled.Picture.Contours = {.Count = levels, .Values = {}, .Base = base};
    TimeFrames(state, sampled);
}

// The same frame coloured by height (viridis) with 10 nice levels.
void ColouredContourFrame(benchmark::State& state, int steps, THiddenLines hiddenLines)
{
    TSampledPicture sampled(steps);
    sampled.Picture.HiddenLines = hiddenLines;
    sampled.Picture.Colouring = {.Mode = TColouringMode::Height, .Map = TColourMapName::Viridis};
    sampled.Picture.Contours = {.Count = 10, .Values = {}, .Base = false};
    TimeFrames(state, sampled);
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
        for (const THiddenLines hidden : {THiddenLines::Show, THiddenLines::Remove}) {
            const std::string name = Concat("contour/frame_steps", std::to_string(steps),
                                            hidden == THiddenLines::Remove ? "_hidden" : "", "_colour_10_levels");
            benchmark::RegisterBenchmark(name.c_str(), ColouredContourFrame, steps, hidden)->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace surfplot::bench
