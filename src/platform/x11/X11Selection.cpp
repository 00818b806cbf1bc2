#include "platform/x11/X11Selection.h"

#include "base/Log.h"
#include "platform/clipboard/BoundedWait.h"
#include "platform/x11/DetachedServer.h"

#include <QTimer>

#include <xcb/xfixes.h>

#include <chrono>
#include <cstdlib>

namespace clipmara {

namespace {

// A clipboard manager saves what we offer at quit within this time, or the detached server takes it.
constexpr int managerTimeoutMilliseconds = 150;
// The detached server takes the selection within this time of its start.
constexpr int takeOverTimeoutMilliseconds = 200;
constexpr std::chrono::milliseconds ownerPollInterval{500};

}  // namespace

X11Selection::X11Selection(
    std::unique_ptr<XcbConnection> opened, SelectionReader::Limits limits, ClipboardPublisher& publisher)
    : connection(std::move(opened)),
      reader(new SelectionReader(*connection, limits, this)),
      server(new SelectionServer(*connection, SelectionServer::defaultIdleTimeout, this)),
      identity(*connection),
      publisher(publisher)
{ }

X11Selection::~X11Selection() = default;

std::int64_t X11Selection::start()
{
    connection->setEventHandler([this](const xcb_generic_event_t& event) { handle(event); });
    connection->onBroken = [] {
        Log::error(Log::Area::clipboard, "the X connection of the clipboard broke; copies are no longer seen");
    };
    if (connection->xfixesEvent()) {
        xcb_xfixes_select_selection_input(connection->get(), connection->window(),
            connection->atom(XcbConnection::clipboard),
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    } else {
        // Without XFixes the owner is looked at twice a second: a copy by a program that already
        // owned the clipboard goes unseen then, nothing better is possible.
        ownerPoll = new QTimer(this);
        QObject::connect(ownerPoll, &QTimer::timeout, this, &X11Selection::pollOwner);
        ownerPoll->start(ownerPollInterval);
    }
    // Any change after this time is announced; the one found now is read for snapshot() alone.
    changeTime = connection->serverTime();
    lastOwner = owner();
    readChange(lastOwner, XCB_CURRENT_TIME);
    return count;
}

xcb_window_t X11Selection::owner() const
{
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection->get(),
        xcb_get_selection_owner(connection->get(), connection->atom(XcbConnection::clipboard)), nullptr);
    const xcb_window_t window = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    connection->flush();
    return window;
}

void X11Selection::handle(const xcb_generic_event_t& event)
{
    const auto xfixes = connection->xfixesEvent();
    if (xfixes && event.response_type == *xfixes + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
        if (notify.selection == connection->atom(XcbConnection::clipboard))
            ownerChanged(notify.owner, notify.selection_timestamp, event.full_sequence);
        return;
    }
    if (!reader->handle(event))
        server->handle(event);
}

void X11Selection::ownerChanged(xcb_window_t newOwner, xcb_timestamp_t time, unsigned int sequence)
{
    if (newOwner == connection->window()) {
        // Writes the server refused (another program copied first) never echo: they are dropped
        // once an echo of a later request arrives.
        while (!unechoed.empty() && unechoed.front().sequence < sequence)
            unechoed.pop_front();
        if (unechoed.empty() || unechoed.front().sequence != sequence)
            return;
        Write write = std::move(unechoed.front());
        unechoed.pop_front();
        // Another program's copy was announced between the write and its echo, yet the write went
        // through (both in the same millisecond): ours is the newer change then.
        if (write.change != count)
            ++count;
        changeTime = time;
        owning = true;
        ClipboardSnapshot own;
        own.changeCount = count;
        own.hasContent = true;
        own.text = write.text.toStdString();
        publisher.publish(std::move(own));
        return;
    }
    // Another owner came after each write of ours whose request the server had handled by then:
    // such a write was refused or is already replaced.
    while (!unechoed.empty() && unechoed.front().sequence <= sequence)
        unechoed.pop_front();
    owning = false;
    ++count;
    changeTime = time;
    readChange(newOwner, time);
}

void X11Selection::readChange(xcb_window_t newOwner, xcb_timestamp_t time)
{
    reader->cancel();
    if (newOwner == XCB_WINDOW_NONE || newOwner == connection->window()) {
        ClipboardSnapshot empty;
        empty.changeCount = count;
        if (newOwner == connection->window() && !server->offered().isNull()) {
            empty.hasContent = true;
            empty.text = server->offered().toStdString();
        }
        return publisher.publish(std::move(empty));
    }
    // Asked now, while the owner's window is sure to exist.
    reader->read(time, [this, change = count.load(), source = identity.of(newOwner)](ClipboardSnapshot read) {
        if (change != count)
            return;
        read.changeCount = change;
        read.source = source;
        publisher.publish(std::move(read));
    });
}

void X11Selection::pollOwner()
{
    const xcb_window_t now = owner();
    if (now == lastOwner)
        return;
    lastOwner = now;
    if (now == connection->window()) {
        if (!unechoed.empty())
            ownerChanged(now, XCB_CURRENT_TIME, unechoed.back().sequence);
        return;
    }
    unechoed.clear();
    ++count;
    changeTime = XCB_CURRENT_TIME;
    readChange(now, XCB_CURRENT_TIME);
}

std::optional<std::int64_t> X11Selection::replaceWithText(std::string_view text, std::int64_t replaces)
{
    if (replaces != count || connection->broken())
        return std::nullopt;
    reader->cancel();
    // The X server ignores an owner change dated before the selection's last change: a copy made
    // since the replaced change, even one not yet announced to us, is never overwritten. One
    // millisecond later than the replaced change, because toolkits ignore a SelectionClear dated at
    // their own ownership and would go on pasting their own copy.
    const xcb_timestamp_t time = owning || changeTime == XCB_CURRENT_TIME ? changeTime : changeTime + 1;
    // It also ignores a change dated after its own clock, silently: when the copy was read and
    // rewritten within its millisecond, the write waits for the clock to pass it.
    if (time != XCB_CURRENT_TIME && !connection->awaitServerTime(time))
        return std::nullopt;
    const xcb_void_cookie_t set = xcb_set_selection_owner(
        connection->get(), connection->window(), connection->atom(XcbConnection::clipboard), time);
    const xcb_get_selection_owner_cookie_t confirmation =
        xcb_get_selection_owner(connection->get(), connection->atom(XcbConnection::clipboard));
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection->get(), confirmation, nullptr);
    const bool taken = reply && reply->owner == connection->window();
    std::free(reply);
    connection->flush();
    // Refused: another program copied since, and its change is on its way to us.
    if (!taken)
        return std::nullopt;
    QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    server->offer(bytes, time);
    ++count;
    // The owner event that echoes the write came before the reply: it is handled after this.
    unechoed.push_back(Write{set.sequence, count, std::move(bytes)});
    return count.load();
}

bool X11Selection::saveToManager(int timeoutMilliseconds)
{
    xcb_connection_t* c = connection->get();
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, connection->atom(XcbConnection::clipboardManager)), nullptr);
    const bool managed = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    if (!managed)
        return false;
    xcb_convert_selection(c, connection->window(), connection->atom(XcbConnection::clipboardManager),
        connection->atom(XcbConnection::saveTargets), XCB_ATOM_NONE, XCB_CURRENT_TIME);
    bool saved = false;
    // No event loop runs any more: serve the manager's requests here until it says it is done.
    BoundedWait::until(std::chrono::milliseconds(timeoutMilliseconds), [&](std::chrono::milliseconds left) {
        if (connection->broken())
            return true;
        auto next = connection->waitForEvent(static_cast<int>(left.count()));
        if (!next)
            return false;
        if ((next->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*next);
            if (notify.selection == connection->atom(XcbConnection::clipboardManager)) {
                saved = notify.property != XCB_ATOM_NONE;
                return true;
            }
        }
        handle(*next);
        return false;
    });
    return saved;
}

void X11Selection::handOver()
{
    if (connection->broken() || owner() != connection->window())
        return;
    const QByteArray text = server->offered();
    if (text.isNull() || saveToManager(managerTimeoutMilliseconds))
        return;
    if (!DetachedServer::start(ClipboardBackend::x11, text, {std::to_string(changeTime)}) || !connection->xfixesEvent())
        return;
    // Until the server has taken the selection a paste finds nothing, and a relaunched Clipmara
    // would take its taking over for a new copy: wait for it, briefly.
    BoundedWait::until(std::chrono::milliseconds(takeOverTimeoutMilliseconds), [&](std::chrono::milliseconds left) {
        if (connection->broken())
            return true;
        auto next = connection->waitForEvent(static_cast<int>(left.count()));
        if (!next)
            return false;
        if (next->response_type == *connection->xfixesEvent() + XCB_XFIXES_SELECTION_NOTIFY &&
            reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(*next).owner != connection->window())
            return true;
        server->handle(*next);
        return false;
    });
}

}  // namespace clipmara
