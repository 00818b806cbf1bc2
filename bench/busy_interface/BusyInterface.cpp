// Loaded into the real program by a benchmark (LD_PRELOAD) to keep its interface thread busy:
// CLIPMARA_BENCH_BUSY_MS=MS blocks that thread for MS milliseconds every second, so the benchmark
// sees how copies fare while the interface is slow. Never part of the product.
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

void startLoad()
{
    const char* busy = std::getenv("CLIPMARA_BENCH_BUSY_MS");
    if (!busy)
        return;
    const std::chrono::milliseconds block(std::atoi(busy));
    // Run as the application is made, the timer waits for its event loop to start.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [block] {
            auto* load = new QTimer(QCoreApplication::instance());
            QObject::connect(load, &QTimer::timeout, [block] { std::this_thread::sleep_for(block); });
            load->start(std::chrono::seconds(1));
        },
        Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startLoad)
