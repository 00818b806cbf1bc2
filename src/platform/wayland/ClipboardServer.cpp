#include "platform/wayland/ClipboardServer.h"

#include "base/Log.h"
#include "platform/clipboard/ClipboardMime.h"
#include "platform/wayland/DataControl.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace clipmara::ClipboardServer {

namespace {

using Clock = std::chrono::steady_clock;

using Paste = Offer::Paste;

// Reaches the listeners as their data pointer, so it must live as long as events are dispatched.
// form is set together with manager.
struct State {
    wl_proxy* seat = nullptr;
    wl_proxy* manager = nullptr;
    const DataControl::Form* form = nullptr;
    Offer offer;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& state = *static_cast<State*>(data);
    if (std::strcmp(interface, "wl_seat") == 0 && !state.seat)
        state.seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    // The staging form is preferred, as in the clipboard itself.
    for (const DataControl::Form* form : {&DataControl::staging, &DataControl::wlroots})
        if (std::strcmp(interface, form->manager->name) == 0 && (!state.manager || form == &DataControl::staging)) {
            // A wlroots manager that was announced first is given up for the staging one; in the
            // other order the condition above skips wlroots.
            if (state.manager)
                wl_proxy_destroy(state.manager);
            state.form = form;
            state.manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, form->manager, form->version));
        }
}

void globalRemoved(void*, wl_registry*, std::uint32_t) { }

// The descriptor is ours from here on: it is either closed at once, which gives the reader an
// empty paste, or passed to the offer.
void send(void* data, wl_proxy*, const char* type, std::int32_t fd)
{
    auto& state = *static_cast<State*>(data);
    const bool known = std::any_of(ClipboardMime::plainText.begin(), ClipboardMime::plainText.end(),
        [type](std::string_view each) { return each == type; });
    if (!known) {
        ::close(fd);
        return;
    }
    state.offer.paste(fd);
}

void cancelled(void* data, wl_proxy*)
{
    // Ends the offer only; pastes already begun stay in the list and keep the loop going.
    static_cast<State*>(data)->offer.over = true;
}

// The device's offers are of no interest here; each is let go as it comes.
void dataOffer(void*, wl_proxy*, wl_proxy* offer)
{
    DataControl::destroyOffer(offer);
}
void selection(void*, wl_proxy*, wl_proxy*) { }
void finished(void* data, wl_proxy*)
{
    static_cast<State*>(data)->offer.over = true;
}
void primarySelection(void*, wl_proxy*, wl_proxy*) { }

// Writes what the reader takes now; false once the paste is over (whole, or the reader left).
bool serveSome(Paste& paste, const std::string& text)
{
    const std::size_t before = paste.written;
    // If a pipe takes 65536 of 100000 bytes, the next write reports EAGAIN and the result is true.
    // A later call writes the other 34464 and gives false, upon which the caller closes the
    // descriptor and the reader sees the end.
    while (paste.written < text.size()) {
        const ssize_t put = ::write(paste.fd, text.data() + paste.written, text.size() - paste.written);
        if (put > 0)
            paste.written += static_cast<std::size_t>(put);
        else if (put < 0 && errno == EINTR)
            continue;
        else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        else
            return false;
    }
    // Only progress renews the deadline, so a reader that takes nothing runs out of time.
    if (paste.written > before)
        paste.idleUntil = Clock::now() + idleTimeout;
    return paste.written < text.size();
}

}  // namespace

// Without O_NONBLOCK one slow reader would hold up the others and the display.
void Offer::paste(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    pastes.push_back({fd, 0, Clock::now() + idleTimeout});
}

void serveUntilOver(wl_display* display, const std::string& text, Offer& offer)
{
    bool connected = true;
    while (connected && (!offer.over || !offer.pastes.empty())) {
        // Events already read off the socket (by whoever used the connection before) come first.
        if (wl_display_dispatch_pending(display) < 0)
            break;
        wl_display_flush(display);
        std::vector<pollfd> descriptors{{wl_display_get_fd(display), static_cast<short>(offer.over ? 0 : POLLIN), 0}};
        for (const Paste& paste : offer.pastes)
            descriptors.push_back({paste.fd, POLLOUT, 0});
        // Nothing to serve: sleep until the compositor speaks.
        int timeout = -1;
        if (!offer.pastes.empty()) {
            const auto soonest =
                std::min_element(offer.pastes.begin(), offer.pastes.end(), [](const Paste& a, const Paste& b) {
                    return a.idleUntil < b.idleUntil;
                })->idleUntil;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
            timeout = static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
        }
        if (::poll(descriptors.data(), descriptors.size(), timeout) < 0 && errno != EINTR)
            break;
        const auto now = Clock::now();
        std::vector<Paste> going;
        for (std::size_t i = 0; i < offer.pastes.size(); ++i) {
            Paste& paste = offer.pastes[i];
            const short events = descriptors[i + 1].revents;
            const bool open = (events & (POLLOUT | POLLERR | POLLHUP)) ? serveSome(paste, text) : paste.idleUntil > now;
            if (open)
                going.push_back(paste);
            else
                ::close(paste.fd);
        }
        offer.pastes = std::move(going);
        if ((descriptors[0].revents & (POLLERR | POLLHUP)) ||
            ((descriptors[0].revents & POLLIN) && wl_display_dispatch(display) < 0))
            connected = false;
    }
    for (const Paste& paste : offer.pastes)
        ::close(paste.fd);
}

int serve(const std::string& text, const std::function<void()>& ready)
{
    // A reader that leaves early would otherwise end the process by SIGPIPE; now the write fails
    // with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        Log::error(Log::Area::clipboard, "cannot serve the clipboard: no Wayland display");
        return 1;
    }
    State state;
    wl_registry* registry = wl_display_get_registry(display);
    const wl_registry_listener registryListener{global, globalRemoved};
    wl_registry_add_listener(registry, &registryListener, &state);
    // The globals are announced during this round trip, so seat and manager are known only after
    // it.
    if (wl_display_roundtrip(display) < 0 || !state.seat || !state.manager) {
        Log::error(Log::Area::clipboard, "cannot serve the clipboard: the compositor offers no data-control");
        wl_display_disconnect(display);
        return 1;
    }
    wl_proxy* device = DataControl::getDataDevice(*state.form, state.manager, state.seat);
    // libwayland keeps only a pointer to a listener, so these locals must last until the
    // dispatching is over.
    const DataControl::DeviceListener deviceListener{dataOffer, selection, finished, primarySelection};
    DataControl::listen(device, deviceListener, &state);
    wl_proxy* source = DataControl::createDataSource(*state.form, state.manager);
    const DataControl::SourceListener sourceListener{send, cancelled};
    DataControl::listen(source, sourceListener, &state);
    // The types go first: the protocol treats an offer made after setSelection as an error.
    for (const std::string_view type : ClipboardMime::plainText)
        DataControl::offer(source, std::string(type).c_str());
    DataControl::setSelection(device, source);
    // Returns once the compositor has handled the selection. Pastes that arrive meanwhile are only
    // recorded; the loop below serves them.
    if (wl_display_roundtrip(display) >= 0 && ready)
        ready();

    serveUntilOver(display, text, state.offer);
    DataControl::destroySource(source);
    DataControl::destroyDevice(device);
    wl_display_disconnect(display);
    return 0;
}

}  // namespace clipmara::ClipboardServer
