#pragma once

#include <QObject>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

namespace clipmara {

// A connection of Clipmara's own to the X server with an unmapped window of its own, driven by the
// event loop: its events are handed out from the connection's fd as they come, so nothing here
// waits for another program. Replies from the X server itself (atoms, properties) are awaited; the
// server answers them at once.
class XcbConnection final : public QObject {
    Q_OBJECT
public:
    enum Atom {
        clipboard,
        targets,
        multiple,
        timestamp,
        incr,
        atomPair,
        utf8String,
        compoundText,
        text,
        textPlain,
        textPlainUtf8,
        textHtml,
        secretHint,
        uriList,
        gnomeCopiedFiles,
        clipboardManager,
        saveTargets,
        integer,
        serverTimeProperty,
        wmClientLeader,
        netWmPid,
        netClientList,
        transfer0,
        transfer1,
        transfer2,
        transfer3,
        transfer4,
        transfer5,
        transfer6,
        transfer7,
        atomCount
    };
    static constexpr int transferAtoms = 8;

    // Connected, with the window made, or nothing (with the reason).
    static std::unique_ptr<XcbConnection> open(std::string& failure);
    ~XcbConnection() override;

    xcb_connection_t* get() const { return connection; }
    xcb_window_t window() const { return ownWindow; }
    xcb_atom_t atom(Atom which) const { return atoms[which]; }
    // Whether the atom is one of those above (or STRING), whose name needs no asking.
    bool isNamedHere(xcb_atom_t atom) const;
    // The first event code of XFixes, or nothing when the server lacks it.
    std::optional<std::uint8_t> xfixesEvent() const { return xfixesFirstEvent; }
    // Whether the server names the process of a window's client (X-Resource 1.2).
    bool knowsClientProcesses() const { return clientProcesses; }
    // The names of atoms (asked of the server together; a bounded number remembered).
    std::vector<std::string> atomNames(const std::vector<xcb_atom_t>& atoms);
    // The largest property a single request can write, in bytes.
    std::size_t maximumChunk() const { return chunk; }
    bool broken() const;

    // Every event goes here, one at a time, from the event loop.
    void setEventHandler(std::function<void(const xcb_generic_event_t&)> handler);
    // Called once when the connection breaks (the X server went away).
    std::function<void()> onBroken;
    // Sends what is queued; events that a reply wait left in the connection's queue are handed out
    // from the event loop soon after.
    void flush();
    // The server's time now (a zero-length property append, then its PropertyNotify).
    xcb_timestamp_t serverTime();
    // Waits (a few milliseconds at most) until the server's clock has reached `time`, so that a
    // request dated then is not ignored as dated in the future; false when it never did.
    bool awaitServerTime(xcb_timestamp_t time);
    // Waits up to `timeout` for the next event, for the few bounded waits where no event loop runs
    // (the hand-over at quit). Nothing when the time ran out.
    std::unique_ptr<xcb_generic_event_t, void (*)(void*)> waitForEvent(int timeoutMilliseconds);
    void dispatch();

private:
    XcbConnection(xcb_connection_t* connection, xcb_window_t window);

    xcb_connection_t* connection;
    xcb_window_t ownWindow;
    std::array<xcb_atom_t, atomCount> atoms{};
    std::unordered_map<xcb_atom_t, std::string> names;
    std::optional<std::uint8_t> xfixesFirstEvent;
    bool clientProcesses = false;
    std::size_t chunk = 0;
    std::function<void(const xcb_generic_event_t&)> handler;
    std::deque<std::unique_ptr<xcb_generic_event_t, void (*)(void*)>> deferred;
    QSocketNotifier* notifier = nullptr;
    bool dispatching = false;
    bool drainPosted = false;
};

}  // namespace clipmara
