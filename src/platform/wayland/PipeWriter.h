#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>

class QSocketNotifier;
class QTimer;

namespace clipmara {

// Serves bytes into a pipe whose other end a pasting program reads, a piece at a time as the pipe
// takes them, however slowly; a reader that takes nothing for the whole idle timeout is given up on. Once done, the writer
// closes the pipe and deletes itself from the event loop.
class PipeWriter final : public QObject {
    Q_OBJECT
public:
    // Takes the write end `fd`.
    PipeWriter(int fd, QByteArray bytes, std::chrono::milliseconds idleTimeout, QObject* parent = nullptr);
    ~PipeWriter() override;

private:
    void writeSome();
    void finish();

    int fd;
    QByteArray bytes;
    qsizetype written = 0;
    std::chrono::milliseconds idleTimeout;
    QSocketNotifier* notifier;
    QTimer* timer;
};

}  // namespace clipmara
