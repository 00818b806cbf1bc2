#pragma once

#include "ports/Clipboard.h"
#include "platform/x11/XcbConnection.h"

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace clipmara {

// Reads one change of the CLIPBOARD selection in the event loop: its TARGETS, then the secret hint
// (a secret copy's text is never fetched), the text and the HTML, one conversion after the other,
// large ones by INCR. An owner that does not answer for the idle timeout, or has not finished within
// the total bound, or sends more than the size bound, is given up on: the change is withheld.
class SelectionReader final : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds idle{2000};
        std::chrono::milliseconds total{8000};
        std::size_t bytes = 64u << 20;
    };
    // The snapshot without its counter, which the clipboard fills in.
    using Done = std::function<void(ClipboardSnapshot)>;

    SelectionReader(XcbConnection& connection, Limits limits, QObject* parent = nullptr);

    // Starts reading the selection as owned since `time`, dropping any read still running; `done`
    // follows once, from the event loop.
    void read(xcb_timestamp_t time, Done done);
    void cancel();
    // Takes the events that belong to the read; false for any other.
    bool handle(const xcb_generic_event_t& event);

private:
    enum class Step { targets, hint, text, html };
    void convert(Step step, xcb_atom_t target);
    void received(xcb_atom_t type, int format, QByteArray bytes);
    void refused();
    void next();
    void finish();
    void giveUp();
    void consumeProperty(bool first);

    XcbConnection& connection;
    Limits limits;
    QTimer* idleTimer;
    QTimer* totalTimer;
    Done done;
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    int transferIndex = 0;
    // The conversion under way.
    Step step = Step::targets;
    xcb_atom_t target = XCB_ATOM_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    bool incremental = false;
    xcb_atom_t incrementalType = XCB_ATOM_NONE;
    int incrementalFormat = 0;
    QByteArray incoming;
    // What is known so far.
    std::vector<xcb_atom_t> offered;
    std::vector<xcb_atom_t> textCandidates;
    ClipboardSnapshot content;
};

}  // namespace clipmara
