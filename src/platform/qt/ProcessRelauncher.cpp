/*
 * Starts a detached copy of the running program that finds this process's id in its environment,
 * then quits; the copy checks and clears that variable through isSuccessor.
 */
#include "platform/qt/ProcessRelauncher.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <unistd.h>

namespace clipmara {

void ProcessRelauncher::relaunch()
{
    QProcess successor;
    successor.setProgram(QCoreApplication::applicationFilePath());
    successor.setArguments(QCoreApplication::arguments().mid(1));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(predecessorVariable), QString::number(::getpid()));
    successor.setProcessEnvironment(environment);
    successor.startDetached();
    QCoreApplication::quit();
}

bool ProcessRelauncher::isSuccessor()
{
    const char* value = std::getenv(predecessorVariable);
    if (!value)
        return false;
    char* end = nullptr;
    const long pid = std::strtol(value, &end, 10);
    // The whole value must be a number above 1 other than our own id: "412" passes, "412x" and "1"
    // do not. A second call gives false, since the variable is gone by then.
    const bool valid = end != value && *end == '\0' && pid > 1 && pid != ::getpid();
    ::unsetenv(predecessorVariable);
    return valid;
}

}  // namespace clipmara
