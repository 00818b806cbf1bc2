#include "platform/qt/DesktopWorkspace.h"

#include "platform/linux/DesktopEntry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace clipmara {

DesktopWorkspace::DesktopWorkspace(std::chrono::milliseconds settle) : settle(settle) { }

void DesktopWorkspace::openLink(std::string_view link, Opened opened)
{
    // Answers once: whichever of exit, failure to start and settling comes first.
    auto answer = std::make_shared<Opened>(std::move(opened));
    const auto tell = [answer](bool accepted) {
        if (Opened pending = std::exchange(*answer, nullptr))
            pending(accepted);
    };
    const QUrl url = QUrl::fromEncoded(QByteArray(link.data(), static_cast<qsizetype>(link.size())), QUrl::StrictMode);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!url.isValid() || url.scheme().isEmpty() || program.isEmpty()) {
        tell(false);
        return;
    }
    auto* process = new QProcess(&openers);
    process->setProgram(program);
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    // No pipes: a browser that outlives Clipmara must not write into a closed one.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, tell](int exitCode, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && exitCode == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tell(false);
            process->deleteLater();
        }
    });
    QTimer::singleShot(settle, process, [tell] { tell(true); });
    process->start();
}

std::optional<std::string> DesktopWorkspace::calendarApplication() const
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/calendar")});
    if (!query.waitForFinished(2000) || query.exitCode() != 0)
        return std::nullopt;
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return std::nullopt;
    return id.toStdString();
}

bool DesktopWorkspace::openApplication(std::string_view application)
{
    const QString id = QString::fromUtf8(application.data(), static_cast<qsizetype>(application.size()));
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile entry(file);
    if (file.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return false;
    const auto command = DesktopEntry::execArguments(entry.readAll().toStdString());
    if (!command || command->empty())
        return false;
    QStringList arguments;
    for (std::size_t i = 1; i < command->size(); ++i)
        arguments.append(QString::fromStdString((*command)[i]));
    return QProcess::startDetached(QString::fromStdString(command->front()), arguments);
}

}  // namespace clipmara
