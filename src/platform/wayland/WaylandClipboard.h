#pragma once

#include "platform/Clipboard.h"
#include "platform/wayland/DataControl.h"
#include "platform/wayland/OfferReader.h"
#include "platform/wayland/WaylandDisplay.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace clipmara {

// The Wayland clipboard through the data-control protocol, which lets a clipboard tool see every
// selection without having focus. Each new selection is read ahead in the event loop (bounded in
// time and size); the counter moves once its content is known, so the synchronous reads of the
// Clipboard interface only return what is already here and never wait. Our own writes are offered
// from a source of our own until another program takes the clipboard; the selection event that
// echoes such a write is not counted again, since replaceWithText counted it already.
class WaylandClipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    // Connected and watching, or nothing (with the reason) when there is no compositor or it offers
    // no data-control.
    static std::unique_ptr<WaylandClipboard> connect(std::string& failure, OfferReader::Limits limits = {});
    ~WaylandClipboard() override;

    // The protocol in use: "ext_data_control_manager_v1" or "zwlr_data_control_manager_v1".
    const char* protocol() const;

    std::int64_t changeCount() const override { return count; }
    std::optional<std::string> text() const override { return content.text; }
    std::optional<std::string> html() const override { return content.html; }
    bool hasContent() const override { return content.present; }
    bool isSecret() const override { return content.secret; }
    void replaceWithText(std::string_view text) override;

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

    void selectionChanged(wl_proxy* offer);
    void readSelection(wl_proxy* offer, std::vector<std::string> types);
    void settle(SelectionContent read);
    void stopReading();
    void lose(const char* what);

    std::unique_ptr<WaylandDisplay> display;
    const DataControl::Form& form;
    wl_proxy* manager;
    wl_proxy* seat;
    wl_proxy* device = nullptr;
    OfferReader::Limits limits;

    std::map<wl_proxy*, std::vector<std::string>> announcedOffers;  // offers not yet named a selection
    wl_proxy* selectionOffer = nullptr;
    OfferReader* reading = nullptr;

    std::map<wl_proxy*, QByteArray> ownSources;  // our offers, served until cancelled
    std::deque<wl_proxy*> unechoedSources;       // set as selection, their selection event still to come

    SelectionContent content;
    bool contentIsOwn = false;
    bool startupRead = false;  // the read of the selection found at start, which is no change
    std::int64_t count = 0;
};

}  // namespace clipmara
