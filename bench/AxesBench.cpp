// The axes' layout alone, from the default picture's drawn surface, with the program's text engine
// (cairo and FreeType); the whole frame with axes is SweepBench's. Needs the vector module, so only
// with Qt's build, where the files room is.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCases.h"

#ifdef SURFPLOT_HAVE_QT

#include "app/PanelFields.h"
#include "app/SurfaceSweep.h"
#include "bench/PictureFrame.h"
#include "files/TextEngine.h"
#include "view/Axes.h"
#include "view/SurfacePicture.h"

namespace surfplot::bench {

namespace {

struct TAxesFrame {
    std::unique_ptr<TView3D> View = std::make_unique<TView3D>();
    TSurfacePicture Picture;
    TSurfaceRenderer Renderer;
    TAxesOptions Options{.Show = true, .Title = "exp(-x^2-y^2)"};

    explicit TAxesFrame(THiddenLines hiddenLines)
    {
        View->SetImageSize(PictureWidth, PictureHeight);
        TQuietHost host;
        const TSweepParameters parameters = ReadParameters(TPanelTexts());
        DrawSurface(parameters, *View, Picture.Grid, host);
        Picture.Setting = parameters.Setting;
        Picture.HiddenLines = hiddenLines;
        Renderer.Draw(Picture, *View);
    }
};

// The layout alone, from the drawn surface.
void LayOutDefaultAxes(benchmark::State& state)
{
    const TTextEngine& text = LoadTextEngine();
    TAxesFrame frame(THiddenLines::Show);
    for (auto _ : state) {
        TAxesLayout layout = LayOutAxes(frame.Picture, frame.View->Image, text, frame.Options);
        benchmark::DoNotOptimize(layout);
    }
}

}  // namespace

void RegisterAxesBenchmarks()
{
    benchmark::RegisterBenchmark("axes/layout", LayOutDefaultAxes)->Unit(benchmark::kMicrosecond);
}

}  // namespace surfplot::bench

#else

void surfplot::bench::RegisterAxesBenchmarks() {}

#endif
