// From the view model's call of show to the panel window's first paint, on whatever Qt platform
// runs it (bench/panel_first_frame.sh runs it on a real X server).
#include "detection/DetectedContent.h"
#include "platform/ManualScheduler.h"
#include "platform/MemoryClipboard.h"
#include "platform/MemoryWorkspace.h"
#include "ui/panel/FloatingPanelController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace clipmara;

namespace {

// Notes when any widget of the panel window is first painted.
class FirstPaint final : public QObject {
public:
    std::optional<std::chrono::steady_clock::time_point> at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!at && event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window()->objectName() == QLatin1String("ClipmaraPanel"))
                at = std::chrono::steady_clock::now();
        }
        return false;
    }
};

void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void run(benchmark::State& state, const DetectedContent& content)
{
    ManualScheduler scheduler;
    MemoryClipboard clipboard;
    MemoryWorkspace workspace;
    FloatingPanelController controller(clipboard, workspace, scheduler);
    FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    bool first = true;
    for (auto _ : state) {
        watcher.at.reset();
        const auto start = std::chrono::steady_clock::now();
        controller.show(content, {300, 500});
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
    run(state, DetectedContent::richHTML("剪贴板助手会识别你复制的内容，并在指针旁边显示合适的操作。这段文字很长，所以中间会被省略。", "<p>剪贴板</p>"));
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
