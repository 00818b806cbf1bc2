// From the view model's call of show to the panel window's first paint, on whatever Qt platform
// runs it (bench/panel_first_frame.sh runs it on a real X server).
#include "app/ClipboardWriter.h"
#include "detection/DetectedContent.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryDesktop.h"
#include "fakes/MemoryClipboard.h"
#include "fakes/MemoryWorkspace.h"
#include "platform/x11/X11WorkArea.h"
#include "ui/panel/FloatingPanelController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace clipmara;

namespace {

// Notes when the panel window's first paint is done: the first paint pass (every widget of the
// window, then the flush to the window) runs as one event, so the next event comes after it.
class FirstPaint final : public QObject {
public:
    std::optional<std::chrono::steady_clock::time_point> at;
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->window()->objectName() == QLatin1String("ClipmaraPanel")) {
                seen = true;
                QTimer::singleShot(0, this, [this] { at = std::chrono::steady_clock::now(); });
            }
        }
        return false;
    }
};

// Blocks between events, so that the X server has the processor while we wait.
void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(10);
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void run(benchmark::State& state, const DetectedContent& content)
{
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    MemoryWorkspace workspace;
    X11WorkArea workArea;
    MemoryActiveWindow activeWindow;
    MemoryPanelInput input;
    FloatingPanelController controller(writer, workspace, scheduler, {workArea, activeWindow, input});
    // What the application does in its first idle moment after launch.
    scheduler.runPending();
    FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    bool first = true;
    double built = 0;
    for (auto _ : state) {
        watcher.at.reset();
        watcher.seen = false;
        const auto start = std::chrono::steady_clock::now();
        controller.show(content, PanelSpot{PanelAnchor::pointer, {300, 500}}, clipboard.changeCount());
        built += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        waitUntil([&] { return watcher.at.has_value(); });
        const auto elapsed = std::chrono::duration<double>(watcher.at.value_or(start) - start).count();
        state.SetIterationTime(elapsed);
        if (first)
            state.counters["first_ms"] = elapsed * 1000;
        first = false;
        QPointer<QWidget> window = controller.panel();
        controller.dismiss();
        waitUntil([&] { return window.isNull(); });
    }
    // The share of the time spent building and placing the window, before the event loop runs.
    state.counters["show_call_ms"] = benchmark::Counter(built * 1000, benchmark::Counter::kAvgIterations);
    qApp->removeEventFilter(&watcher);
}

void ShowToFirstFrameLink(benchmark::State& state)
{
    run(state, DetectedContent::url(*URL::parse("https://github.com/clipmara/clipmara")));
}

void ShowToFirstFrameColor(benchmark::State& state)
{
    run(state, DetectedContent::color({1.0, 0.5, 0.0, 1.0}, "#FF8000"));
}

void ShowToFirstFrameChinese(benchmark::State& state)
{
    run(state,
        DetectedContent::richHTML(
            "剪贴板助手会识别你复制的内容，并在指针旁边显示合适的操作。这段文字很长，所以中间会被省略。",
            "<p>剪贴板</p>"));
}

BENCHMARK(ShowToFirstFrameChinese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ShowToFirstFrameLink)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ShowToFirstFrameColor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
