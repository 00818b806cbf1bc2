#include "platform/qt/ProcessRelauncher.h"

#include <QCoreApplication>
#include <QProcess>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace clipmara {

void ProcessRelauncher::relaunch()
{
    if (handOver)
        handOver();
    QProcess successor;
    successor.setProgram(QCoreApplication::applicationFilePath());
    successor.setArguments(QCoreApplication::arguments().mid(1));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(predecessorVariable), QString::number(::getpid()));
    successor.setProcessEnvironment(environment);
    successor.startDetached();
    QCoreApplication::quit();
}

void ProcessRelauncher::waitForPredecessor()
{
    const char* value = std::getenv(predecessorVariable);
    if (!value)
        return;
    char* end = nullptr;
    const long pid = std::strtol(value, &end, 10);
    ::unsetenv(predecessorVariable);
    if (end == value || *end != '\0' || pid <= 1 || pid == ::getpid())
        return;
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    while (steady_clock::now() < deadline && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
        std::this_thread::sleep_for(milliseconds(20));
}

}  // namespace clipmara
