#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace clipmara {

// Reads one pipe to its end in the event loop, a piece at a time as it becomes readable, and gives
// up once the time or the size runs out: a source that never answers or sends without end costs a
// bounded wait and bounded memory, and never blocks the loop.
class PipeReader final : public QObject {
    Q_OBJECT
public:
    enum class Outcome { complete, timedOut, tooLarge, failed };
    using Done = std::function<void(Outcome, const QByteArray&)>;

    // Takes the read end `fd` (closed when done); `done` is called once, from the event loop.
    PipeReader(int fd, std::size_t limit, std::chrono::milliseconds timeout, Done done, QObject* parent = nullptr);
    ~PipeReader() override;

    // Reads what the writers still send to its end and throws it away, all pipes at once, each
    // within the time it was given; `done` is not called. For reads cut short at quit: a writer whose
    // pipe is closed halfway may die of SIGPIPE (wl-copy does), and take the clipboard with it.
    static void drain(const std::vector<PipeReader*>& readers);

private:
    void readAvailable();
    void finish(Outcome outcome);
    // Throws away what is there now; false once the pipe has ended (and is closed).
    bool discardAvailable();

    int fd;
    std::size_t limit;
    std::chrono::steady_clock::time_point deadline;
    Done done;
    QByteArray bytes;
    QSocketNotifier* notifier;
    QTimer* timer;
};

}  // namespace clipmara
