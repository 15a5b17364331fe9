// The sweep as a person sees it: Start on the control panel until the last curve is on screen,
// with every repaint and message processing of the window, on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCases.h"

#ifdef SURFPLOT_HAVE_QT
#include <QPushButton>

#include "app/ControlPanel.h"
#include "app/HeadlessHost.h"
#include "app/WindowApplication.h"
#endif

namespace surfplot::bench {

#ifdef SURFPLOT_HAVE_QT

namespace {

// Made as RunWindow makes it, once, on first use, on the offscreen platform; it lives until the
// program ends.
TSurfplotApplication& Application()
{
    static int argc = 1;
    static char name[] = "surfplot_bench";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<TSurfplotApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        return std::make_unique<TSurfplotApplication>(argc, argv);
    }();
    return *application;
}

// The picture the headless sweep draws with the default fields.
TRaster HeadlessPicture()
{
    THeadlessHost host;
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    TSurfaceGrid grid;
    Plocha(TPanelTexts(), *view, grid, host);
    return view->Image;
}

// Start_Button->click() runs the whole sweep before it returns; its last repaint has then
// put the last curve on screen.
void WindowSweep(benchmark::State& state)
{
    Application();
    TControl_Panel panel;
    panel.show();
    QCoreApplication::processEvents();
    panel.Start_Button->click();  // the first run also lays out and paints the windows
    if (!(panel.Draw3D->View.Image == HeadlessPicture())) {
        return state.SkipWithError("the window's picture differs from the headless one");
    }
    for (auto _ : state) panel.Start_Button->click();
}

}  // namespace

void RegisterWindowSweepBenchmark()
{
    benchmark::RegisterBenchmark("sweep/window", WindowSweep)->Unit(benchmark::kMillisecond);
}

#else

void RegisterWindowSweepBenchmark() {}

#endif

}  // namespace surfplot::bench
