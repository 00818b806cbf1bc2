#include "platform/desktops/WaylandPasteTarget.h"

#include "base/Log.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace clipmara {

namespace {

constexpr int pollMilliseconds = 25;

bool ownWindowActive()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
        [](const QWindow* window) { return window->isVisible() && window->isActive(); });
}

}  // namespace

WaylandPasteTarget::WaylandPasteTarget(std::unique_ptr<WindowFocus> focus, std::unique_ptr<PasteKeyboard> keyboard)
    : focus(std::move(focus)),
      keyboard(std::move(keyboard)),
      ownPid(::getpid())
{
    poll.setInterval(pollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this] { check(); });
}

WaylandPasteTarget::~WaylandPasteTarget()
{
    if (pending)
        keyboard->release();
}

bool WaylandPasteTarget::canPaste() const
{
    return keyboard->usable();
}

void WaylandPasteTarget::remember()
{
    remembered = focus->userWindow(ownPid);
}

bool WaylandPasteTarget::paste()
{
    if (pending || !canPaste() || !remembered || remembered->pid == ownPid)
        return false;
    pending = remembered;
    chord = PasteKeys::forAppId(pending->appId);
    keyboard->prepare([this](bool ready) {
        if (!pending)
            return;
        if (!ready)
            return finish(keyboard->name() + " cannot type here");
        // The focus has two seconds from now; a consent dialog the first time is not counted.
        waited.start();
        poll.start();
    });
    // A keyboard that said no at once: the caller tells the user rather than closing.
    return pending.has_value();
}

void WaylandPasteTarget::check()
{
    if (!pending)
        return poll.stop();
    if (!ownWindowActive()) {
        const std::optional<FocusedWindow> now = focus->focused();
        if (now && now->pid != ownPid && now->id == pending->id) {
            poll.stop();
            return finish(keyboard->type(chord) ? std::string() : keyboard->name() + " did not take the keys");
        }
    }
    if (waited.elapsed() >= focusBoundMilliseconds) {
        poll.stop();
        finish("the window it was opened from did not get the focus back within 2 s (" + focus->name() + ")");
    }
}

void WaylandPasteTarget::finish(const std::string& failure)
{
    pending.reset();
    keyboard->release();
    if (!failure.empty())
        Log::warning(Log::Area::desktop, "the history entry was copied, not pasted: " + failure);
}

}  // namespace clipmara
