#include "platform/wayland/PipeWriter.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace clipmara {

PipeWriter::PipeWriter(int fd, QByteArray bytes, std::chrono::milliseconds idleTimeout, QObject* parent)
    : QObject(parent),
      fd(fd),
      bytes(std::move(bytes)),
      idleTimeout(idleTimeout),
      notifier(new QSocketNotifier(fd, QSocketNotifier::Write, this)),
      timer(new QTimer(this))
{
    // A reader that closes early must cost an error code, not the process.
    static const bool pipeSignalIgnored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)pipeSignalIgnored;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    connect(notifier, &QSocketNotifier::activated, this, &PipeWriter::writeSome);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &PipeWriter::finish);
    timer->start(idleTimeout);
}

PipeWriter::~PipeWriter()
{
    if (fd >= 0)
        ::close(fd);
}

void PipeWriter::writeSome()
{
    const qsizetype before = written;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (put > 0)
            written += put;
        else if (put < 0 && errno == EINTR)
            continue;
        else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The reader is still taking bytes: its idle time starts again.
            if (written > before)
                timer->start(idleTimeout);
            return;
        } else
            break;
    }
    finish();
}

void PipeWriter::finish()
{
    if (fd < 0)
        return;
    notifier->setEnabled(false);
    timer->stop();
    ::close(fd);
    fd = -1;
    // Deferred because finish() runs inside a signal from the notifier or timer, both children of
    // this object.
    deleteLater();
}

}  // namespace clipmara
