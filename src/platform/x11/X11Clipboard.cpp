#include "platform/x11/X11Clipboard.h"

#include "platform/clipboard/LargeCopies.h"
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
    : thread(new QThread(this))
{
    thread->setObjectName(QStringLiteral("X11 clipboard"));
    connection->moveToThread(thread);
    selection = new X11Selection(std::move(connection), limits, [this](ClipboardSnapshot read, bool announce) {
        // Each change reaches the handler as its own unit of work in the interface's event loop.
        QMetaObject::invokeMethod(
            this, [this, read = std::move(read), announce]() mutable { received(std::move(read), announce); },
            Qt::QueuedConnection);
    });
    selection->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, selection, &QObject::deleteLater);
    thread->start();
    QMetaObject::invokeMethod(
        selection, [this] { selection->start(); }, Qt::BlockingQueuedConnection);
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

void X11Clipboard::received(ClipboardSnapshot read, bool announce)
{
    const std::size_t bytes = read.text ? read.text->size() : 0;
    {
        // Gone before the allocator is asked to give memory back, or this copy would stay.
        const ClipboardSnapshot handled = std::move(read);
        // Changes are published in the order they are read whole; the newest is the one kept.
        if (handled.changeCount >= current.changeCount)
            current = handled;
        if (announce && onChange)
            onChange(handled);
    }
    LargeCopies::handled(bytes);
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
