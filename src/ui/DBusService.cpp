/*
 * Translates between the bus and the view model: the mode travels as its raw string, and the two
 * commands run callbacks supplied by the owner. Commands are queued on the event loop, not run
 * inside the call.
 */
#include "ui/DBusService.h"

#include "app/ClipmaraViewModel.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QTimer>

namespace clipmara {

DBusService::DBusService(ClipmaraViewModel& viewModel, Commands commands, QObject* parent)
    : QObject(parent), viewModel(viewModel), commands(std::move(commands))
{
}

QString DBusService::mode() const
{
    const std::string_view raw = PasteModes::rawValue(viewModel.mode());
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

void DBusService::setMode(const QString& mode)
{
    const auto chosen = PasteModes::fromRawValue(mode.toStdString());
    if (!chosen) {
        // An error reply needs a bus call to answer; a direct C++ caller with an unknown mode just
        // changes nothing. At most 64 characters of the refused text are echoed.
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                QStringLiteral("Mode must be \"disabled\", \"plainText\" or \"cuewise\", not \"%1\"").arg(mode.left(64)));
        return;
    }
    viewModel.selectMode(*chosen);
}

void DBusService::ShowHistory()
{
    // An empty callback is skipped. With this object as context, the queued call is dropped if the
    // service is destroyed first.
    if (commands.showHistory)
        QTimer::singleShot(0, this, commands.showHistory);
}

void DBusService::Quit()
{
    // After the reply has gone out.
    if (commands.quit)
        QTimer::singleShot(0, this, commands.quit);
}

}  // namespace clipmara
