#include "ui/shell/UnixSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace clipmara {

namespace {

int pipeEnds[2] = {-1, -1};

}  // namespace

UnixSignals::UnixSignals(std::function<void()> onTermination, QObject* parent)
    : QObject(parent),
      onTermination(std::move(onTermination))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(pipeEnds[1], &byte, 1);
        if (this->onTermination)
            this->onTermination();
    });
    struct sigaction action { };
    action.sa_handler = &UnixSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored at start (nohup, a parent that ignores SIGINT) stays ignored.
        struct sigaction previous { };
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
        handled.push_back(signal);
    }
}

UnixSignals::~UnixSignals()
{
    // The handlers go before the descriptors are closed; otherwise a late signal would write into
    // a closed or reused number.
    for (const int signal : handled)
        std::signal(signal, SIG_DFL);
    for (int& end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void UnixSignals::handle(int)
{
    // Only what is safe in a signal handler: one byte into the pipe.
    const char byte = 1;
    [[maybe_unused]] const auto put = ::write(pipeEnds[0], &byte, 1);
}

}  // namespace clipmara
