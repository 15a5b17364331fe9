#pragma once
// A frame of turning the view, as the benchmarks time it: the default surface sampled once, then
// drawn again from its grid onto the same view frame after frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "bench/CountingAllocator.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

// A host with nothing to show; it keeps the message that ends a run.
class TQuietHost : public TSweepHost {
public:
    void RepaintImage() override {}
    bool ProcessMessages() override { return true; }
    void ShowError(const TSweepMessage& message) override { Message = message.Text; }

    std::string Message;
};

// The default fields' surface sampled in `steps` steps onto a 600 x 500 view, as its picture with
// the view the sweep set; the picture's modes are the caller's to set.
struct TSampledPicture {
    std::unique_ptr<TView3D> View = std::make_unique<TView3D>();
    TSurfacePicture Picture;

    explicit TSampledPicture(int steps = DefaultGridSteps)
    {
        View->SetImageSize(PictureWidth, PictureHeight);
        TQuietHost host;
        const TSweepParameters parameters = ReadParameters(TPanelTexts(), steps);
        DrawSurface(parameters, *View, Picture.Grid, host);
        Picture.Setting = parameters.Setting;
    }
};

// Times drawing the picture again from its grid, frame after frame, with the heap allocations a
// frame makes as the counter "allocations"; the first drawing, which takes the memory, is not timed.
inline void TimeFrames(benchmark::State& state, TSampledPicture& sampled)
{
    TSurfaceRenderer renderer;
    renderer.Draw(sampled.Picture, *sampled.View);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        renderer.Draw(sampled.Picture, *sampled.View);
        allocations += AllocationCount() - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace surfplot::bench
