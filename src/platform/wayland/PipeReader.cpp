#include "platform/wayland/PipeReader.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace clipmara {

PipeReader::PipeReader(int fd, std::size_t limit, std::chrono::milliseconds timeout, Done done, QObject* parent)
    : QObject(parent),
      fd(fd),
      limit(limit),
      done(std::move(done)),
      notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      timer(new QTimer(this))
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    connect(notifier, &QSocketNotifier::activated, this, &PipeReader::readAvailable);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] { finish(Outcome::timedOut); });
    timer->start(timeout);
}

PipeReader::~PipeReader()
{
    if (fd >= 0)
        ::close(fd);
}

void PipeReader::readAvailable()
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            if (bytes.size() + static_cast<std::size_t>(got) > limit)
                return finish(Outcome::tooLarge);
            bytes.append(chunk, got);
        } else if (got == 0) {
            return finish(Outcome::complete);
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else {
            return finish(Outcome::failed);
        }
    }
}

void PipeReader::finish(Outcome outcome)
{
    if (fd < 0)
        return;
    notifier->setEnabled(false);
    timer->stop();
    ::close(fd);
    fd = -1;
    if (outcome != Outcome::complete)
        bytes.clear();
    if (done)
        done(outcome, bytes);
}

}  // namespace clipmara
