#include "platform/x11/X11Clipboard.h"

#include "platform/x11/X11Selection.h"
#include "platform/x11/XcbConnection.h"

#include <QThread>

namespace clipmara {

std::unique_ptr<X11Clipboard> X11Clipboard::connect(std::string& failure, SelectionReader::Limits limits)
{
    std::unique_ptr<XcbConnection> connection = XcbConnection::open(failure);
    if (!connection)
        return nullptr;
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(connection), limits));
}

X11Clipboard::X11Clipboard(std::unique_ptr<XcbConnection> connection, SelectionReader::Limits limits)
    : publisher([this](std::function<void()> work) {
          QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
      }),
      thread(new QThread(this))
{
    thread->setObjectName(QStringLiteral("X11 clipboard"));
    connection->moveToThread(thread);
    selection = new X11Selection(std::move(connection), limits, publisher);
    selection->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, selection, &QObject::deleteLater);
    thread->start();
    std::int64_t found = 0;
    QMetaObject::invokeMethod(
        selection, [&] { found = selection->start(); }, Qt::BlockingQueuedConnection);
    publisher.startAt(found);
}

X11Clipboard::~X11Clipboard()
{
    thread->quit();
    thread->wait();
}

std::int64_t X11Clipboard::changeCount() const
{
    return selection->changeCount();
}

std::optional<std::int64_t> X11Clipboard::replaceWithText(std::string_view text, std::int64_t replaces)
{
    std::optional<std::int64_t> made;
    QMetaObject::invokeMethod(
        selection, [&] { made = selection->replaceWithText(text, replaces); }, Qt::BlockingQueuedConnection);
    return made;
}

void X11Clipboard::handOver()
{
    QMetaObject::invokeMethod(
        selection, [this] { selection->handOver(); }, Qt::BlockingQueuedConnection);
}

}  // namespace clipmara
