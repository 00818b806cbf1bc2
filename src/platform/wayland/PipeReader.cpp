#include "platform/wayland/PipeReader.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace clipmara {

PipeReader::PipeReader(int fd, std::size_t limit, std::chrono::milliseconds timeout, Done done, QObject* parent)
    : QObject(parent),
      fd(fd),
      limit(limit),
      deadline(std::chrono::steady_clock::now() + timeout),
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
            // Checked before appending, so the buffer stays within the limit; exactly `limit`
            // bytes are still accepted.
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
    // Marks the reader as finished, for the guard above and for the destructor, which would
    // otherwise close a descriptor number that may be in use again.
    fd = -1;
    if (outcome != Outcome::complete)
        bytes.clear();
    if (done)
        done(outcome, bytes);
}

bool PipeReader::discardAvailable()
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0)
            continue;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        ::close(fd);
        fd = -1;
        return false;
    }
}

void PipeReader::drain(const std::vector<PipeReader*>& readers)
{
    using Clock = std::chrono::steady_clock;
    std::vector<PipeReader*> open;
    for (PipeReader* reader : readers)
        if (reader->fd >= 0) {
            reader->notifier->setEnabled(false);
            reader->timer->stop();
            reader->done = nullptr;
            open.push_back(reader);
        }
    while (!open.empty()) {
        const auto now = Clock::now();
        std::erase_if(open, [now](PipeReader* reader) {
            if (reader->deadline > now)
                return false;
            ::close(std::exchange(reader->fd, -1));
            return true;
        });
        if (open.empty())
            break;
        const auto soonest = (*std::min_element(open.begin(), open.end(), [](PipeReader* a, PipeReader* b) {
            return a->deadline < b->deadline;
        }))->deadline;
        std::vector<pollfd> descriptors;
        descriptors.reserve(open.size());
        for (PipeReader* reader : open)
            descriptors.push_back({reader->fd, POLLIN, 0});
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - now).count();
        if (::poll(descriptors.data(), descriptors.size(), static_cast<int>(left)) < 0 && errno != EINTR)
            break;
        std::vector<PipeReader*> going;
        for (std::size_t i = 0; i < open.size(); ++i)
            if (descriptors[i].revents == 0 || open[i]->discardAvailable())
                going.push_back(open[i]);
        open = std::move(going);
    }
}

}  // namespace clipmara
