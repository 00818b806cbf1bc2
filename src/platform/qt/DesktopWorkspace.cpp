#include "platform/qt/DesktopWorkspace.h"

#include "platform/linux/DesktopEntry.h"
#include "platform/linux/EventFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

namespace clipmara {

namespace {

using Tell = std::function<void(bool accepted)>;

// xdg-open with the link; its exit status tells whether a handler took it.
void runOpener(
    QObject* parent, const QString& program, const QUrl& url, std::chrono::milliseconds settle, const Tell& tell)
{
    auto* process = new QProcess(parent);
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

}  // namespace

DesktopWorkspace::DesktopWorkspace(std::chrono::milliseconds settle) : settle(settle) { }

void DesktopWorkspace::openLink(std::string_view link, Opened opened)
{
    // Answers once: whichever of exit, failure to start and settling comes first.
    auto answer = std::make_shared<Opened>(std::move(opened));
    const Tell tell = [answer](bool accepted) {
        if (Opened pending = std::exchange(*answer, nullptr))
            pending(accepted);
    };
    const QUrl url = QUrl::fromEncoded(QByteArray(link.data(), static_cast<qsizetype>(link.size())), QUrl::StrictMode);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!url.isValid() || url.scheme().isEmpty() || program.isEmpty()) {
        tell(false);
        return;
    }
    // Where no program is registered for "mailto:" or "tel:", xdg-open hands the link to a browser,
    // which opens a window and does nothing with it: such a link is one nothing would open. Web
    // links are the browser's own.
    const QString scheme = url.scheme().toLower();
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || xdgMime.isEmpty()) {
        runOpener(&openers, program, url, settle, tell);
        return;
    }
    auto* query = new QProcess(&openers);
    query->setStandardInputFile(QProcess::nullDevice());
    query->setStandardErrorFile(QProcess::nullDevice());
    const auto open = [this, program, url, tell] { runOpener(&openers, program, url, settle, tell); };
    QObject::connect(query, &QProcess::finished, query, [query, open, tell](int exitCode, QProcess::ExitStatus status) {
        const bool none =
            status == QProcess::NormalExit && exitCode == 0 && query->readAllStandardOutput().trimmed().isEmpty();
        query->deleteLater();
        if (none)
            tell(false);
        else
            open();
    });
    QObject::connect(query, &QProcess::errorOccurred, query, [query, open](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            query->deleteLater();
            open();
        }
    });
    // A query that hangs decides nothing: xdg-open then has its say.
    QTimer::singleShot(settle, query, [query] { query->kill(); });
    query->start(
        xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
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
    // A slash would make the id a path rather than the name of an entry.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return std::nullopt;
    return id.toStdString();
}

bool DesktopWorkspace::openEvent(std::string_view application, std::string_view icsText)
{
    const QString id = QString::fromUtf8(application.data(), static_cast<qsizetype>(application.size()));
    const QString location = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile entry(location);
    if (location.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return false;
    const std::string entryText = entry.readAll().toStdString();
    if (!DesktopEntry::execArguments(entryText))
        return false;
    const auto file = EventFile::write(EventFile::folder(EventFile::processEnvironment()), icsText);
    if (!file)
        return false;
    const auto command = DesktopEntry::execArguments(entryText, file->string());
    QStringList arguments;
    for (std::size_t i = 1; command && i < command->size(); ++i)
        arguments.append(QString::fromStdString((*command)[i]));
    if (command && QProcess::startDetached(QString::fromStdString(command->front()), arguments))
        return true;
    std::error_code ignored;
    std::filesystem::remove(*file, ignored);
    return false;
}

}  // namespace clipmara
