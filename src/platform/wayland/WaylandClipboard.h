#pragma once

#include "ports/Clipboard.h"
#include "platform/clipboard/ClipboardPublisher.h"
#include "platform/wayland/ClipboardServer.h"
#include "platform/wayland/DataControl.h"
#include "platform/wayland/OfferReader.h"
#include "platform/wayland/WaylandDisplay.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace clipmara {

// The Wayland clipboard through the data-control protocol, which lets a clipboard tool see every
// selection without having focus. Each `selection` event is a change: the counter moves at once and
// the offer is read in the event loop (bounded in time and size). A newer selection does not end the
// read of an older one, so copies in a burst are each read whole; only the oldest of too many reads
// at once is given up. Our own writes are offered from a source of our own until another program
// takes the clipboard. The compositor echoes such a write as a selection like any other; it is told
// apart by its place in the event stream: the last selection announced before the compositor
// answers a sync sent right after the write (or before our source is cancelled, when another copy
// followed at once).
class WaylandClipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    // Starts the process that serves `text` once we are gone (`clipmara --serve-clipboard wayland`);
    // false when it cannot start.
    using ServerStarter = std::function<bool(const QByteArray& text)>;

    // Connected and watching, or nothing (with the reason) when there is no compositor or it offers
    // no data-control.
    static std::unique_ptr<WaylandClipboard> connect(
        std::string& failure, ServerStarter startServer = {}, OfferReader::Limits limits = {});
    ~WaylandClipboard() override;

    // The protocol in use: "ext_data_control_manager_v1" or "zwlr_data_control_manager_v1".
    const char* protocol() const;

    std::int64_t changeCount() const override { return count; }
    const ClipboardSnapshot& snapshot() const override { return publisher.snapshot(); }
    // Data-control offers carry no word of the program they come from.
    bool tellsSource() const override { return false; }
    void setChangeHandler(ChangeHandler handler) override { publisher.setChangeHandler(std::move(handler)); }
    std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces) override;
    // When the clipboard holds a text of ours, a fork of this process keeps serving it on this
    // connection until another program copies; the clipboard is never taken anew.
    void handOver() override;

    static constexpr std::chrono::milliseconds handOverTimeout{2000};
    // Reads of changes running at once; a burst beyond it gives up the oldest.
    static constexpr std::size_t maxReads = 8;

    // How long after the end of a read the death of its source may take to reach the compositor.
    static constexpr std::chrono::milliseconds sourceDeathGrace{100};
    // How long a paste may take nothing before it is given up on.
    static constexpr std::chrono::milliseconds serveIdleTimeout{30000};

private:
    WaylandClipboard(std::unique_ptr<WaylandDisplay> display, const DataControl::Form& form, wl_proxy* manager,
        wl_proxy* seat, OfferReader::Limits limits);

    static void onDataOffer(void* data, wl_proxy* device, wl_proxy* offer);
    static void onSelection(void* data, wl_proxy* device, wl_proxy* offer);
    static void onFinished(void* data, wl_proxy* device);
    static void onPrimarySelection(void* data, wl_proxy* device, wl_proxy* offer);
    static void onOfferType(void* data, wl_proxy* offer, const char* type);
    static void onSend(void* data, wl_proxy* source, const char* type, std::int32_t fd);
    static void onCancelled(void* data, wl_proxy* source);

    // A selection event, or the cancellation of our source, seen while a write awaits its echo.
    struct HeldEvent {
        wl_proxy* offer = nullptr;  // the selection's offer (null: emptied)
        std::vector<std::string> types;
        wl_proxy* cancelledSource = nullptr;  // set for a cancellation
    };
    struct Read {
        wl_proxy* offer;
        OfferReader* reader;
    };
    struct PendingWrite {
        wl_proxy* source;
        std::int64_t change;
    };

    void selectionChanged(wl_proxy* offer, std::vector<std::string> types);
    void echoSettled();
    void setSelectionOffer(wl_proxy* offer);
    void readSelection(wl_proxy* offer, std::vector<std::string> types, std::int64_t change);
    void confirmSource(ClipboardSnapshot read);
    void stopRead(std::map<std::int64_t, Read>::iterator read);
    void releaseOffer(wl_proxy* offer);
    void lose(const char* what);
    [[noreturn]] void serveDetached();

    std::unique_ptr<WaylandDisplay> display;
    const DataControl::Form& form;
    wl_proxy* manager;
    wl_proxy* seat;
    wl_proxy* device = nullptr;
    OfferReader::Limits limits;
    ClipboardPublisher publisher;
    ServerStarter startServer;

    std::map<wl_proxy*, std::vector<std::string>> announcedOffers;  // offers not yet named a selection
    wl_proxy* selectionOffer = nullptr;
    std::map<std::int64_t, Read> reads;  // by change, oldest first
    std::set<std::int64_t> confirming;  // read whole, awaiting word that their source still lives
    std::set<std::int64_t> sourceGone;  // of those, the ones whose source the clipboard lost

    std::map<wl_proxy*, QByteArray> ownSources;  // our offers, served until cancelled
    wl_proxy* ownSelection = nullptr;  // our source while it is the clipboard's content
    std::deque<PendingWrite> pendingWrites;  // oldest first, each awaiting its sync
    std::vector<HeldEvent> held;

    std::int64_t count = 0;
    bool handedOver = false;  // the connection belongs to the detached fork
    ClipboardServer::Offer* detached = nullptr;  // set in the fork: what it serves
};

}  // namespace clipmara
