#include "platform/wayland/WaylandClipboard.h"

#include "base/Log.h"
#include "platform/clipboard/BoundedWait.h"
#include "platform/clipboard/ClipboardMime.h"
#include "platform/wayland/ClipboardServer.h"
#include "platform/wayland/PipeWriter.h"

#include <QTimer>

#include <wayland-client.h>

#include <algorithm>
#include <utility>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace clipmara {

std::unique_ptr<WaylandClipboard> WaylandClipboard::connect(
    std::string& failure, ServerStarter startServer, OfferReader::Limits limits)
{
    auto display = WaylandDisplay::connect(WaylandDisplay::connectTimeout, failure);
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
    // The selection present at start is what the clipboard holds from the beginning: it is read,
    // but reading it is no change to report.
    clipboard->display->roundTrip(WaylandDisplay::connectTimeout);
    clipboard->publisher.startAt(clipboard->count);
    clipboard->startServer = std::move(startServer);
    clipboard->display->run([raw = clipboard.get()] { raw->lose("the Wayland compositor went away"); });
    return clipboard;
}

WaylandClipboard::WaylandClipboard(std::unique_ptr<WaylandDisplay> connection, const DataControl::Form& form,
    wl_proxy* manager, wl_proxy* seat, OfferReader::Limits limits)
    : display(std::move(connection)),
      form(form),
      manager(manager),
      seat(seat),
      limits(limits),
      publisher([this](std::function<void()> work) {
          QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
      })
{
    static const DataControl::DeviceListener listener{&onDataOffer, &onSelection, &onFinished, &onPrimarySelection};
    device = DataControl::getDataDevice(form, manager, seat);
    DataControl::listen(device, listener, this);
}

WaylandClipboard::~WaylandClipboard()
{
    // A copy made just as we quit is still being read: its owner may die of a pipe closed halfway.
    std::vector<OfferReader*> running;
    for (const auto& [change, read] : reads)
        running.push_back(read.reader);
    OfferReader::drain(running);
    while (!reads.empty())
        stopRead(reads.begin());
    // The connection is the fork's now: nothing more is said on it.
    if (handedOver)
        return;
    for (auto& [source, text] : ownSources)
        DataControl::destroySource(source);
    for (auto& [offer, types] : announcedOffers)
        DataControl::destroyOffer(offer);
    for (const HeldEvent& event : held)
        if (event.offer)
            DataControl::destroyOffer(event.offer);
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
    // The detached fork reads nothing: offers are let go as they come.
    if (self->detached)
        return DataControl::destroyOffer(offer);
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
    auto* self = static_cast<WaylandClipboard*>(data);
    if (self->detached)
        return;
    std::vector<std::string> types;
    if (offer) {
        const auto found = self->announcedOffers.find(offer);
        if (found != self->announcedOffers.end()) {
            types = std::move(found->second);
            self->announcedOffers.erase(found);
        }
    }
    // While a write awaits its echo, which selection is the echo shows only once the sync returns.
    if (!self->pendingWrites.empty())
        self->held.push_back({offer, std::move(types), nullptr});
    else
        self->selectionChanged(offer, std::move(types));
}

void WaylandClipboard::onPrimarySelection(void* data, wl_proxy*, wl_proxy* offer)
{
    // Only the clipboard matters here; the primary selection's offers are let go at once.
    auto* self = static_cast<WaylandClipboard*>(data);
    if (self->detached)
        return;
    if (offer && self->announcedOffers.erase(offer))
        DataControl::destroyOffer(offer);
}

void WaylandClipboard::onFinished(void* data, wl_proxy*)
{
    auto* self = static_cast<WaylandClipboard*>(data);
    if (self->detached)
        self->detached->over = true;
    else
        self->lose("the Wayland seat went away");
}

void WaylandClipboard::selectionChanged(wl_proxy* offer, std::vector<std::string> types)
{
    ownSelection = nullptr;
    setSelectionOffer(offer);
    const std::int64_t change = ++count;
    // Emptied right after a change still being read or confirmed: that change's source went away.
    if (!offer && (reads.contains(change - 1) || confirming.contains(change - 1)))
        sourceGone.insert(change - 1);
    if (!offer) {
        ClipboardSnapshot emptied;
        emptied.changeCount = change;
        publisher.publish(std::move(emptied));
        return;
    }
    readSelection(offer, std::move(types), change);
}

void WaylandClipboard::echoSettled()
{
    if (pendingWrites.empty())
        return;
    const PendingWrite write = pendingWrites.front();
    pendingWrites.pop_front();
    std::vector<HeldEvent> events = std::exchange(held, {});

    // Everything here was announced before the compositor answered. Our echo is the last selection
    // before our source was cancelled; what comes before it our write replaced, what comes after it
    // is a newer copy.
    std::size_t limit = events.size();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].cancelledSource == write.source) {
            limit = i;
            break;
        }
    std::optional<std::size_t> echo;
    for (std::size_t i = 0; i < limit; ++i)
        if (!events[i].cancelledSource)
            echo = i;

    for (std::size_t i = 0; i < events.size(); ++i) {
        HeldEvent& event = events[i];
        if (event.cancelledSource)
            continue;
        if (echo && i == *echo) {
            setSelectionOffer(event.offer);
            continue;
        }
        // Replaced by our write (or by the next one, sent after this answer) before it was seen.
        const bool replaced = (echo && i < *echo) || !pendingWrites.empty();
        if (replaced) {
            if (event.offer)
                DataControl::destroyOffer(event.offer);
            continue;
        }
        selectionChanged(event.offer, std::move(event.types));
    }
}

void WaylandClipboard::setSelectionOffer(wl_proxy* offer)
{
    wl_proxy* const previous = std::exchange(selectionOffer, offer);
    releaseOffer(previous);
}

void WaylandClipboard::releaseOffer(wl_proxy* offer)
{
    // An offer goes once it is neither the selection nor being read.
    const bool reading =
        std::any_of(reads.begin(), reads.end(), [offer](const auto& read) { return read.second.offer == offer; });
    if (offer && offer != selectionOffer && !reading)
        DataControl::destroyOffer(offer);
}

void WaylandClipboard::readSelection(wl_proxy* offer, std::vector<std::string> types, std::int64_t change)
{
    if (reads.size() >= maxReads)
        stopRead(reads.begin());
    auto receive = [this, offer](const std::string& type, int fd) {
        DataControl::receive(offer, type.c_str(), fd);
        display->flush();
    };
    auto* reader = new OfferReader(
        std::move(types), receive, limits,
        [this, change](SelectionContent read) {
            const auto found = reads.find(change);
            if (found == reads.end())
                return;
            // The reader is done calling out; it goes once control is back in the event loop.
            found->second.reader->deleteLater();
            wl_proxy* const readOffer = found->second.offer;
            reads.erase(found);
            // Nothing at all from a source that another copy replaced meanwhile: it went away unasked.
            const bool replaced = readOffer != selectionOffer;
            const bool vanished = replaced && read.text && read.text->empty() && !read.html;
            ClipboardSnapshot taken;
            taken.changeCount = change;
            taken.hasContent = read.present;
            taken.withheld = read.secret || read.givenUp || vanished;
            taken.carriesFilesOrImage = read.carriesFilesOrImage;
            if (!taken.withheld) {
                taken.text = std::move(read.text);
                taken.html = std::move(read.html);
            }
            releaseOffer(readOffer);
            if (taken.withheld)
                return publisher.publish(std::move(taken));
            confirmSource(std::move(taken));
        },
        this);
    reads[change] = {offer, reader};
    reader->start();
}

void WaylandClipboard::confirmSource(ClipboardSnapshot read)
{
    // A pipe ends the same way whether its source finished or died halfway: a source that died is
    // destroyed by the compositor, which then empties the clipboard. The kernel may end a killed
    // program's pipe before its connection, and the rest of its exit may wait for a CPU: after a
    // grace for that, two round trips make sure the compositor has handled the death.
    const std::int64_t change = read.changeCount;
    confirming.insert(change);
    QTimer::singleShot(sourceDeathGrace, this, [this, read = std::move(read)]() mutable {
        display->sync([this, read = std::move(read)]() mutable {
            display->sync([this, read = std::move(read)]() mutable {
                const std::int64_t change = read.changeCount;
                confirming.erase(change);
                if (sourceGone.erase(change)) {
                    read.withheld = true;
                    read.text.reset();
                    read.html.reset();
                }
                publisher.publish(std::move(read));
            });
        });
        display->flush();
    });
}

void WaylandClipboard::stopRead(std::map<std::int64_t, Read>::iterator read)
{
    // Closing the read's pipes tells the source so.
    delete read->second.reader;
    wl_proxy* const offer = read->second.offer;
    reads.erase(read);
    releaseOffer(offer);
}

std::optional<std::int64_t> WaylandClipboard::replaceWithText(std::string_view text, std::int64_t replaces)
{
    // A copy announced but not yet handled still counts as newer.
    display->catchUp();
    if (replaces != count || display->isLost() || !device)
        return std::nullopt;
    static const DataControl::SourceListener listener{&onSend, &onCancelled};
    wl_proxy* source = DataControl::createDataSource(form, manager);
    DataControl::listen(source, listener, this);
    for (const std::string_view type : ClipboardMime::plainText)
        DataControl::offer(source, std::string(type).c_str());
    DataControl::setSelection(device, source);
    ownSources[source] = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    ownSelection = source;
    const std::int64_t change = ++count;
    pendingWrites.push_back({source, change});
    display->sync([this] { echoSettled(); });
    display->flush();

    ClipboardSnapshot written;
    written.changeCount = change;
    written.hasContent = true;
    written.text = std::string(text);
    publisher.publish(std::move(written));
    return change;
}

void WaylandClipboard::handOver()
{
    display->catchUp();
    if (!ownSelection || display->isLost())
        return;
    display->flush();
    // The text stays with a fork of this process that goes on with this very connection and source:
    // no new selection is made, so a copy made meanwhile can never be overwritten; once another
    // program copies, the source is cancelled and the fork ends. A separate server would have to
    // take the clipboard anew, blindly.
    const pid_t child = ::fork();
    if (child == 0)
        serveDetached();
    if (child > 0) {
        handedOver = true;
        return;
    }
    // No fork: a separate server, as the last resort.
    if (!startServer || !startServer(ownSources[ownSelection]))
        return;
    wl_proxy* const source = ownSelection;
    BoundedWait::until(handOverTimeout, [&](std::chrono::milliseconds left) {
        // The server taking the clipboard cancels our source.
        return !ownSources.contains(source) || display->isLost() || !display->waitForEvents(left);
    });
}

void WaylandClipboard::serveDetached()
{
    // Only this thread lives on in the fork: nothing of Qt is touched again, and no descriptor but
    // the compositor's is kept (an instance lock or a test's pipe held open would outlive us).
    ::setsid();
    ::prctl(PR_SET_NAME, "clipmara-serve");
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        std::signal(signal, SIG_DFL);
    std::signal(SIGPIPE, SIG_IGN);
    const int kept = display->fileDescriptor();
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::dup2(nothing, standard);
    ::close_range(STDERR_FILENO + 1, static_cast<unsigned int>(kept - 1), 0);
    ::close_range(static_cast<unsigned int>(kept + 1), ~0u, 0);
    const QByteArray& offered = ownSources[ownSelection];
    const std::string text(offered.constData(), static_cast<std::size_t>(offered.size()));
    ClipboardServer::Offer offer;
    detached = &offer;
    display->dropSyncCallbacks();
    ClipboardServer::serveUntilOver(display->get(), text, offer);
    ::_exit(0);
}

void WaylandClipboard::onSend(void* data, wl_proxy* source, const char* type, std::int32_t fd)
{
    auto* self = static_cast<WaylandClipboard*>(data);
    const auto found = self->ownSources.find(source);
    const bool known = std::any_of(ClipboardMime::plainText.begin(), ClipboardMime::plainText.end(),
        [type](std::string_view each) { return each == type; });
    const bool served = self->detached ? source == self->ownSelection : found != self->ownSources.end();
    if (!served || !known) {
        ::close(fd);
        return;
    }
    if (self->detached)
        return self->detached->paste(fd);
    // The writer keeps its own share of the text, so it may finish after the source was cancelled.
    new PipeWriter(fd, found->second, serveIdleTimeout, self);
}

void WaylandClipboard::onCancelled(void* data, wl_proxy* source)
{
    auto* self = static_cast<WaylandClipboard*>(data);
    if (self->detached) {
        self->detached->over = self->detached->over || source == self->ownSelection;
        return;
    }
    if (self->ownSelection == source)
        self->ownSelection = nullptr;
    const bool awaitingEcho = std::any_of(self->pendingWrites.begin(), self->pendingWrites.end(),
        [source](const PendingWrite& write) { return write.source == source; });
    if (awaitingEcho)
        self->held.push_back({nullptr, {}, source});
    self->ownSources.erase(source);
    DataControl::destroySource(source);
}

void WaylandClipboard::lose(const char* what)
{
    if (device) {
        Log::error(Log::Area::clipboard, std::string(what) + "; copies made from now on are not seen");
        if (!display->isLost())
            DataControl::destroyDevice(device);
        device = nullptr;
    }
}

}  // namespace clipmara
