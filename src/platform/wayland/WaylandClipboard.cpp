#include "platform/wayland/WaylandClipboard.h"

#include "platform/wayland/ClipboardMime.h"
#include "platform/wayland/PipeWriter.h"

#include <wayland-client.h>

#include <algorithm>
#include <utility>
#include <iostream>
#include <unistd.h>

namespace clipmara {

namespace {

constexpr std::chrono::milliseconds connectTimeout{2000};
constexpr std::chrono::milliseconds serveTimeout{2000};

}  // namespace

std::unique_ptr<WaylandClipboard> WaylandClipboard::connect(std::string& failure, OfferReader::Limits limits)
{
    auto display = WaylandDisplay::connect(connectTimeout, failure);
    if (!display)
        return nullptr;
    const WaylandDisplay::Global* seat = display->find("wl_seat");
    const DataControl::Form* form = &DataControl::staging;
    const WaylandDisplay::Global* manager = display->find(form->manager->name);
    if (!manager) {
        form = &DataControl::wlroots;
        manager = display->find(form->manager->name);
    }
    if (!manager) {
        failure = "the Wayland compositor offers no data-control protocol";
        return nullptr;
    }
    if (!seat) {
        failure = "the Wayland compositor offers no seat";
        return nullptr;
    }
    wl_proxy* seatProxy = display->bind(*seat, &wl_seat_interface, 1);
    wl_proxy* managerProxy = display->bind(*manager, form->manager, form->version);
    std::unique_ptr<WaylandClipboard> clipboard(
        new WaylandClipboard(std::move(display), *form, managerProxy, seatProxy, limits));
    // The selection present at start is what the clipboard holds from the beginning: reading it
    // must not look like a change, or the copy made before the start would be reported.
    clipboard->display->roundTrip(connectTimeout);
    clipboard->startupRead = clipboard->reading != nullptr;
    clipboard->display->run([raw = clipboard.get()] { raw->lose("the Wayland compositor went away"); });
    return clipboard;
}

WaylandClipboard::WaylandClipboard(std::unique_ptr<WaylandDisplay> connection, const DataControl::Form& form,
    wl_proxy* manager, wl_proxy* seat, OfferReader::Limits limits)
    : display(std::move(connection)), form(form), manager(manager), seat(seat), limits(limits)
{
    static const DataControl::DeviceListener listener{&onDataOffer, &onSelection, &onFinished, &onPrimarySelection};
    device = DataControl::getDataDevice(form, manager, seat);
    DataControl::listen(device, listener, this);
}

WaylandClipboard::~WaylandClipboard()
{
    stopReading();
    for (auto& [source, text] : ownSources)
        DataControl::destroySource(source);
    for (auto& [offer, types] : announcedOffers)
        DataControl::destroyOffer(offer);
    if (selectionOffer)
        DataControl::destroyOffer(selectionOffer);
    if (device)
        DataControl::destroyDevice(device);
    DataControl::destroyManager(manager);
    wl_proxy_destroy(seat);
    display->flush();
}

const char* WaylandClipboard::protocol() const
{
    return form.manager->name;
}

void WaylandClipboard::onDataOffer(void* data, wl_proxy*, wl_proxy* offer)
{
    static const DataControl::OfferListener listener{&onOfferType};
    auto* self = static_cast<WaylandClipboard*>(data);
    self->announcedOffers[offer];
    DataControl::listen(offer, listener, self);
}

void WaylandClipboard::onOfferType(void* data, wl_proxy* offer, const char* type)
{
    auto* self = static_cast<WaylandClipboard*>(data);
    if (const auto found = self->announcedOffers.find(offer); found != self->announcedOffers.end())
        found->second.emplace_back(type);
}

void WaylandClipboard::onSelection(void* data, wl_proxy*, wl_proxy* offer)
{
    static_cast<WaylandClipboard*>(data)->selectionChanged(offer);
}

void WaylandClipboard::onPrimarySelection(void* data, wl_proxy*, wl_proxy* offer)
{
    // Only the clipboard matters here; the primary selection's offers are let go at once.
    auto* self = static_cast<WaylandClipboard*>(data);
    if (offer && self->announcedOffers.erase(offer))
        DataControl::destroyOffer(offer);
}

void WaylandClipboard::onFinished(void* data, wl_proxy*)
{
    static_cast<WaylandClipboard*>(data)->lose("the Wayland seat went away");
}

void WaylandClipboard::selectionChanged(wl_proxy* offer)
{
    std::vector<std::string> types;
    if (offer) {
        const auto found = announcedOffers.find(offer);
        if (found != announcedOffers.end()) {
            types = std::move(found->second);
            announcedOffers.erase(found);
        }
    }
    if (selectionOffer)
        DataControl::destroyOffer(selectionOffer);
    selectionOffer = offer;
    stopReading();
    startupRead = false;

    if (offer && !unechoedSources.empty() && ClipboardMime::isOwnOffer(types)) {
        // The echo of our own write. Its text is known; count only if another copy came in between.
        wl_proxy* source = unechoedSources.front();
        unechoedSources.pop_front();
        if (!contentIsOwn) {
            const QByteArray& text = ownSources[source];
            settle({std::string(text.constData(), static_cast<std::size_t>(text.size())), std::nullopt, false, true});
            contentIsOwn = true;
        }
        return;
    }
    if (!offer) {
        settle({});
        return;
    }
    readSelection(offer, std::move(types));
}

void WaylandClipboard::readSelection(wl_proxy* offer, std::vector<std::string> types)
{
    auto receive = [this, offer](const std::string& type, int fd) {
        DataControl::receive(offer, type.c_str(), fd);
        display->flush();
    };
    reading = new OfferReader(std::move(types), receive, limits, [this](SelectionContent read) {
        // The reader is done calling out; it goes once control is back in the event loop.
        reading->deleteLater();
        reading = nullptr;
        settle(std::move(read));
    }, this);
    reading->start();
}

void WaylandClipboard::settle(SelectionContent read)
{
    content = std::move(read);
    contentIsOwn = false;
    if (!std::exchange(startupRead, false))
        ++count;
}

void WaylandClipboard::stopReading()
{
    // A newer selection makes the running read pointless; closing its pipes tells the source so.
    delete reading;
    reading = nullptr;
}

void WaylandClipboard::replaceWithText(std::string_view text)
{
    stopReading();
    startupRead = false;
    settle({std::string(text), std::nullopt, false, true});
    contentIsOwn = true;
    if (display->isLost() || !device)
        return;
    static const DataControl::SourceListener listener{&onSend, &onCancelled};
    wl_proxy* source = DataControl::createDataSource(form, manager);
    DataControl::listen(source, listener, this);
    for (const std::string_view type : ClipboardMime::plainText)
        DataControl::offer(source, std::string(type).c_str());
    DataControl::setSelection(device, source);
    ownSources[source] = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    unechoedSources.push_back(source);
    display->flush();
}

void WaylandClipboard::onSend(void* data, wl_proxy* source, const char* type, std::int32_t fd)
{
    auto* self = static_cast<WaylandClipboard*>(data);
    const auto found = self->ownSources.find(source);
    const bool known = std::any_of(ClipboardMime::plainText.begin(), ClipboardMime::plainText.end(),
        [type](std::string_view each) { return each == type; });
    if (found == self->ownSources.end() || !known) {
        ::close(fd);
        return;
    }
    // The writer keeps its own share of the text, so it may finish after the source was cancelled.
    new PipeWriter(fd, found->second, serveTimeout, self);
}

void WaylandClipboard::onCancelled(void* data, wl_proxy* source)
{
    auto* self = static_cast<WaylandClipboard*>(data);
    std::erase(self->unechoedSources, source);
    self->ownSources.erase(source);
    DataControl::destroySource(source);
}

void WaylandClipboard::lose(const char* what)
{
    if (device) {
        std::cerr << "clipmara: " << what << "; copies made from now on are not seen" << std::endl;
        if (!display->isLost())
            DataControl::destroyDevice(device);
        device = nullptr;
    }
}

}  // namespace clipmara
