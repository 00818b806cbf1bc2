#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;
struct wl_callback;
struct wl_display;
struct wl_registry;
struct wl_interface;
struct wl_proxy;

namespace clipmara {

// One connection to the Wayland compositor, run in the Qt event loop: its fd in a QSocketNotifier,
// events read and dispatched when it is readable, requests flushed before the loop sleeps. When the
// compositor goes away, `onLost` is called once and the connection stays quiet from then on.
class WaylandDisplay final : public QObject {
    Q_OBJECT
public:
    struct Global {
        std::uint32_t name;
        std::string interface;
        std::uint32_t version;
    };

    // How long connecting waits for the compositor's first answer. A busy compositor is not a hung
    // one: KWin reads a new client's whole executable (twice, to hash it) before it tells it its
    // globals, and on a loaded machine answers no client for seconds while a new X11 client starts;
    // what is given up on at start stays given up on for the whole session.
    static constexpr std::chrono::milliseconds connectTimeout{10000};

    // Connects to $WAYLAND_DISPLAY and learns the globals; nothing when there is no compositor or it
    // does not answer within the timeout.
    static std::unique_ptr<WaylandDisplay> connect(std::chrono::milliseconds timeout, std::string& failure);
    ~WaylandDisplay() override;

    const std::vector<Global>& globals() const { return announced; }
    const Global* find(std::string_view interface) const;
    wl_proxy* bind(const Global& global, const wl_interface* interface, std::uint32_t version);

    // Starts reading events in the event loop.
    void run(std::function<void()> onLost);
    void flush();
    bool isLost() const { return lost; }
    wl_display* get() const { return display; }
    int fileDescriptor() const;
    // Waits for the compositor to answer everything sent so far, for at most the timeout.
    bool roundTrip(std::chrono::milliseconds timeout);
    // Calls `done` from the event loop once the compositor has handled everything sent so far.
    void sync(std::function<void()> done);
    // Syncs still awaited finish without calling back (for a fork that goes on alone).
    void dropSyncCallbacks();
    // Handles the events that have already arrived, without waiting for more.
    void catchUp();
    // Waits for events for at most the timeout and handles them; false when none came or the
    // connection is lost.
    bool waitForEvents(std::chrono::milliseconds timeout);

private:
    explicit WaylandDisplay(wl_display* display);
    void dispatch();
    void fail();
    static void syncDone(void* data, wl_callback* callback, std::uint32_t);

    struct PendingSync {
        WaylandDisplay* display;
        wl_callback* callback;
        std::function<void()> done;
    };

    wl_display* display;
    wl_registry* registry = nullptr;
    std::vector<Global> announced;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    std::function<void()> onLost;
    bool lost = false;
    bool dispatching = false;
    std::vector<std::unique_ptr<PendingSync>> syncs;
};

}  // namespace clipmara
