// The sweep as a person sees it: Start on the control panel until the last curve is on screen,
// with every repaint and message processing of the window, on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCases.h"

#ifdef SURFPLOT_HAVE_QT
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "window/ControlPanel.h"
#include "app/HeadlessHost.h"
#include "app/SurfaceSweep.h"
#include "window/WindowApplication.h"
#endif

namespace surfplot::bench {

#ifdef SURFPLOT_HAVE_QT

namespace {

// Made as RunWindow makes it, once, on first use, on the offscreen platform. It is never destroyed:
// at the program's exit Qt's own static objects (the mouse the drag benchmark uses among them) may
// already be gone.
TSurfplotApplication& Application()
{
    static int argc = 1;
    static char name[] = "surfplot_bench";
    static char* argv[] = {name, nullptr};
    static TSurfplotApplication* const application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        return new TSurfplotApplication(argc, argv);
    }();
    return *application;
}

// The picture the headless sweep draws with the default fields, in the hidden-line mode.
TRaster HeadlessPicture(THiddenLines hiddenLines)
{
    THeadlessHost host;
    const auto view = std::make_unique<TView3D>();
    view->SetImageSize(PictureWidth, PictureHeight);
    TSurfacePicture picture;
    TSurfaceRenderer renderer;
    const TSweepParameters parameters = ReadParameters(TPanelTexts());
    DrawSurface(parameters, *view, picture.Grid, host, renderer.Wireframe());
    picture.Setting = parameters.Setting;
    if (hiddenLines == THiddenLines::Remove) renderer.RemoveHiddenLinesFromPlain(picture, *view);
    return view->Image;
}

// Start_Button->click() runs the whole sweep before it returns; its last repaint has then
// put the last curve on screen, and with hidden lines removed the finished picture.
void WindowSweep(benchmark::State& state, THiddenLines hiddenLines)
{
    Application();
    TControl_Panel panel;
    panel.show();
    QCoreApplication::processEvents();
    panel.Draw3D->SetHiddenLinesRemoved(hiddenLines == THiddenLines::Remove);
    panel.Start_Button->click();  // the first run also lays out and paints the windows
    if (!(panel.Draw3D->View.Image == HeadlessPicture(hiddenLines))) {
        return state.SkipWithError("the window's picture differs from the headless one");
    }
    for (auto _ : state) panel.Start_Button->click();
}

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A drag as a fast hand makes it: 200 motion events a second for two seconds, each posted to the
// view window's queue as the platform would. For every frame that reaches the screen: how long
// after the event it shows it came, and how many events had arrived since (its lag in events).
void WindowDrag(benchmark::State& state)
{
    using TClock = std::chrono::steady_clock;
    Application();
    TControl_Panel panel;
    panel.show();
    QCoreApplication::processEvents();
    panel.Start_Button->click();
    TDraw3D& view = *panel.Draw3D;

    constexpr int EventsPerSecond = 200;
    constexpr int Events = 2 * EventsPerSecond;
    const QPoint press(100, 250);
    std::vector<TClock::time_point> posted;
    std::vector<double> latencies;
    int worstLag = 0;
    int frames = 0;
    const std::function<void()> showInFields = view.ViewChanged;
    for (auto _ : state) {
        posted.clear();
        latencies.clear();
        SendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
        int next = 0;
        // A frame shows the newest event handled before it: coalescing drops the older ones.
        view.ViewChanged = [&] {
            showInFields();
            const int shown = next - 1;
            ++frames;
            latencies.push_back(std::chrono::duration<double, std::milli>(TClock::now() - posted[shown]).count());
            worstLag = std::max(worstLag, static_cast<int>(posted.size()) - 1 - shown);
        };
        const TClock::time_point start = TClock::now();
        while (next < Events) {
            const TClock::time_point due = start + std::chrono::microseconds(1000000 / EventsPerSecond) * next;
            if (TClock::now() < due) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                continue;
            }
            const QPointF at(press.x() + next % 400, press.y() + (next / 400));
            posted.push_back(TClock::now());
            SendMouse(view, QEvent::MouseMove, at, Qt::NoButton);
            ++next;
        }
        QCoreApplication::processEvents();
        SendMouse(view, QEvent::MouseButtonRelease, press, Qt::LeftButton);
    }
    view.ViewChanged = showInFields;
    std::sort(latencies.begin(), latencies.end());
    state.counters["frames"] = frames;
    state.counters["worst_lag_events"] = worstLag;
    state.counters["median_latency_ms"] = latencies.empty() ? 0.0 : latencies[latencies.size() / 2];
    state.counters["worst_latency_ms"] = latencies.empty() ? 0.0 : latencies.back();
}

}  // namespace

void RegisterWindowSweepBenchmark()
{
    benchmark::RegisterBenchmark("sweep/window", WindowSweep, THiddenLines::Show)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep/window_hidden_lines", WindowSweep, THiddenLines::Remove)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window/drag", WindowDrag)->Unit(benchmark::kMillisecond)->Iterations(1);
}

#else

void RegisterWindowSweepBenchmark() {}

#endif

}  // namespace surfplot::bench
