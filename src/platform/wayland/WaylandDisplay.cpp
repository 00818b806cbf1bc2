#include "platform/wayland/WaylandDisplay.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <poll.h>

namespace clipmara {

namespace {

void announce(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version)
{
    static_cast<std::vector<WaylandDisplay::Global>*>(data)->push_back({name, interface, version});
}

// Erasing moves the later entries, so a pointer returned by find holds only until registry events
// are next dispatched.
void withdraw(void* data, wl_registry*, std::uint32_t name)
{
    auto& globals = *static_cast<std::vector<WaylandDisplay::Global>*>(data);
    std::erase_if(globals, [name](const WaylandDisplay::Global& global) { return global.name == name; });
}

const wl_registry_listener registryListener{announce, withdraw};

void markDone(void* data, wl_callback* callback, std::uint32_t)
{
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}

const wl_callback_listener doneListener{markDone};

}  // namespace

std::unique_ptr<WaylandDisplay> WaylandDisplay::connect(std::chrono::milliseconds timeout, std::string& failure)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // With null, libwayland takes the display from the environment and falls back to wayland-0;
    // name is read only to word the failure.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        failure = std::string("cannot connect to the Wayland display ") + (name && *name ? name : "wayland-0");
        return nullptr;
    }
    // From here the connection owns the display, so the early return below also disconnects it.
    std::unique_ptr<WaylandDisplay> connection(new WaylandDisplay(display));
    connection->registry = wl_display_get_registry(display);
    wl_registry_add_listener(connection->registry, &registryListener, &connection->announced);
    // The compositor sends the existing globals before it answers the sync, so announced is filled
    // once this succeeds.
    if (!connection->roundTrip(timeout)) {
        failure = "the Wayland compositor did not answer";
        return nullptr;
    }
    return connection;
}

WaylandDisplay::WaylandDisplay(wl_display* display) : display(display) { }

WaylandDisplay::~WaylandDisplay()
{
    // The proxies are destroyed before the disconnect because they live on that connection, and
    // the notifiers before it because it closes the fd they watch.
    for (const auto& pending : syncs)
        wl_callback_destroy(pending->callback);
    delete readNotifier;
    delete writeNotifier;
    if (registry)
        wl_registry_destroy(registry);
    wl_display_disconnect(display);
}

int WaylandDisplay::fileDescriptor() const
{
    return wl_display_get_fd(display);
}

const WaylandDisplay::Global* WaylandDisplay::find(std::string_view interface) const
{
    const auto found = std::find_if(announced.begin(), announced.end(),
        [interface](const Global& global) { return global.interface == interface; });
    return found == announced.end() ? nullptr : &*found;
}

wl_proxy* WaylandDisplay::bind(const Global& global, const wl_interface* interface, std::uint32_t version)
{
    return static_cast<wl_proxy*>(
        wl_registry_bind(registry, global.name, interface, std::min(version, global.version)));
}

bool WaylandDisplay::roundTrip(std::chrono::milliseconds timeout)
{
    // wl_display_roundtrip would wait without end for a compositor that hangs.
    bool done = false;
    wl_callback_add_listener(wl_display_sync(display), &doneListener, &done);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done) {
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        if (done) {
            wl_display_cancel_read(display);
            break;
        }
        wl_display_flush(display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

void WaylandDisplay::sync(std::function<void()> done)
{
    static const wl_callback_listener listener{&WaylandDisplay::syncDone};
    // The listener keeps a raw pointer to this entry. Holding it by unique_ptr keeps its address
    // fixed while syncs grows.
    auto pending = std::make_unique<PendingSync>(PendingSync{this, wl_display_sync(display), std::move(done)});
    wl_callback_add_listener(pending->callback, &listener, pending.get());
    syncs.push_back(std::move(pending));
}

void WaylandDisplay::syncDone(void* data, wl_callback* callback, std::uint32_t)
{
    auto* pending = static_cast<PendingSync*>(data);
    WaylandDisplay* self = pending->display;
    wl_callback_destroy(callback);
    const auto found = std::find_if(self->syncs.begin(), self->syncs.end(),
        [pending](const std::unique_ptr<PendingSync>& each) { return each.get() == pending; });
    if (found == self->syncs.end())
        return;
    // Taken out of syncs before the call, so that done may itself call sync and change the vector.
    const std::unique_ptr<PendingSync> owned = std::move(*found);
    self->syncs.erase(found);
    if (owned->done)
        owned->done();
}

void WaylandDisplay::dropSyncCallbacks()
{
    // The entries stay, because their listeners still point at them; syncDone later frees them
    // without a call.
    for (const auto& pending : syncs)
        pending->done = nullptr;
}

void WaylandDisplay::catchUp()
{
    // No readNotifier means run has not been called yet.
    if (lost || dispatching || !readNotifier)
        return;
    pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
    // A zero timeout only asks whether bytes have arrived. If none have, events read earlier may
    // still sit in the queue and are dispatched.
    if (::poll(&descriptor, 1, 0) > 0)
        dispatch();
    else if (wl_display_dispatch_pending(display) < 0)
        fail();
}

bool WaylandDisplay::waitForEvents(std::chrono::milliseconds timeout)
{
    if (lost || dispatching)
        return false;
    // Sent first, since the events waited for may be answers to requests still in the buffer.
    flush();
    pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
    if (::poll(&descriptor, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    dispatch();
    return !lost;
}

void WaylandDisplay::run(std::function<void()> lostCallback)
{
    onLost = std::move(lostCallback);
    const int fd = wl_display_get_fd(display);
    readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(readNotifier, &QSocketNotifier::activated, this, &WaylandDisplay::dispatch);
    writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write);
    // A socket is writable nearly all the time, so this notifier would fire without pause; flush
    // enables it only while the buffer cannot be emptied.
    writeNotifier->setEnabled(false);
    QObject::connect(writeNotifier, &QSocketNotifier::activated, this, &WaylandDisplay::flush);
    // Requests made anywhere during an event reach the compositor before the loop sleeps.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &WaylandDisplay::flush);
    // Events already queued by the connection's start are handled now.
    if (wl_display_dispatch_pending(display) < 0)
        fail();
    flush();
}

void WaylandDisplay::dispatch()
{
    if (lost || dispatching)
        return;
    dispatching = true;
    // Clears the flag on every way out, including the returns through fail. While it is set, a
    // handler that calls catchUp or waitForEvents gets no nested dispatch.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{dispatching};
    while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0)
            return fail();
    flush();
    // The notifier said the fd is readable, so this reads without waiting.
    if (wl_display_read_events(display) < 0)
        return fail();
    if (wl_display_dispatch_pending(display) < 0)
        return fail();
    flush();
}

void WaylandDisplay::flush()
{
    if (lost)
        return;
    if (wl_display_flush(display) >= 0) {
        if (writeNotifier)
            writeNotifier->setEnabled(false);
    } else if (errno == EAGAIN) {
        // The socket is full: go on when it takes more.
        if (writeNotifier)
            writeNotifier->setEnabled(true);
    } else {
        fail();
    }
}

void WaylandDisplay::fail()
{
    if (lost)
        return;
    // Set before onLost runs, so that a flush made from that callback returns at once and the
    // callback is not called twice.
    lost = true;
    if (readNotifier)
        readNotifier->setEnabled(false);
    if (writeNotifier)
        writeNotifier->setEnabled(false);
    if (onLost)
        onLost();
}

}  // namespace clipmara
