#include "platform/qt/DesktopWorkspace.h"

#include "platform/DesktopEntry.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace clipmara {

void DesktopWorkspace::openLink(std::string_view link)
{
    const QUrl url = QUrl::fromEncoded(QByteArray(link.data(), static_cast<qsizetype>(link.size())), QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        QDesktopServices::openUrl(url);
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

void DesktopWorkspace::openApplication(std::string_view application)
{
    const QString id = QString::fromUtf8(application.data(), static_cast<qsizetype>(application.size()));
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile entry(file);
    if (file.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return;
    const auto command = DesktopEntry::execArguments(entry.readAll().toStdString());
    if (!command || command->empty())
        return;
    QStringList arguments;
    for (std::size_t i = 1; i < command->size(); ++i)
        arguments.append(QString::fromStdString((*command)[i]));
    QProcess::startDetached(QString::fromStdString(command->front()), arguments);
}

}  // namespace clipmara
