#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <cstddef>
#include <functional>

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

private:
    void readAvailable();
    void finish(Outcome outcome);

    int fd;
    std::size_t limit;
    Done done;
    QByteArray bytes;
    QSocketNotifier* notifier;
    QTimer* timer;
};

}  // namespace clipmara
