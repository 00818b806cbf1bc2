#include "platform/desktops/SessionClipboard.h"

#include "base/Log.h"
#include "platform/clipboard/ClipboardBackend.h"
#include "platform/clipboard/ClipboardChoice.h"
#include "platform/wayland/ClipboardServer.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/x11/DetachedServer.h"
#include "platform/x11/X11Clipboard.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace clipmara::SessionClipboard {

namespace {

std::optional<std::string> environment(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// More than any text we offer: those come from copies read within the reader's bound.
constexpr std::size_t servedLimit = std::size_t{1} << 30;

}  // namespace

std::unique_ptr<Clipboard> connect()
{
    const ClipboardChoice::Situation situation{environment("CLIPMARA_CLIPBOARD"), environment("WAYLAND_DISPLAY")};
    std::string failure;
    if (ClipboardChoice::tryWayland(situation)) {
        if (auto wayland = WaylandClipboard::connect(failure,
                [](const QByteArray& text) { return DetachedServer::start(ClipboardBackend::wayland, text, {}); })) {
            Log::info(Log::Area::clipboard, ClipboardChoice::report(situation, wayland->protocol(), {}));
            return wayland;
        }
    }
    Log::info(Log::Area::clipboard, ClipboardChoice::report(situation, std::nullopt, failure));
    std::string x11Failure;
    std::unique_ptr<Clipboard> x11 = X11Clipboard::connect(x11Failure);
    if (!x11)
        Log::error(Log::Area::clipboard, "cannot reach the X11 clipboard: " + x11Failure);
    return x11;
}

std::optional<int> serveDetached(int argc, char** argv)
{
    if (argc < 3 || std::string_view(argv[1]) != DetachedServer::option)
        return std::nullopt;
    const std::optional<ClipboardBackend> backend = ClipboardBackends::fromRawValue(argv[2]);
    if (backend == ClipboardBackend::x11)
        return DetachedServer::serveX11(argc, argv);
    if (backend == ClipboardBackend::wayland)
        return ClipboardServer::serve(DetachedServer::readStandardInput(servedLimit).toStdString(), {});
    return 2;
}

}  // namespace clipmara::SessionClipboard
