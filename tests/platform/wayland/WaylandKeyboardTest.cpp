#include "platform/linux/PasteKeystrokes.h"
#include "platform/wayland/WaylandKeyboard.h"

#include "history/TemporaryDirectory.h"

#include "fake-input-client-protocol.h"

#include <QByteArray>
#include <QtGlobal>

#include <wayland-server.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace clipmara;
using namespace std::chrono_literals;

namespace {

// A compositor offering KWin's fake input that, as KWin does while it hashes a new client's
// executable, keeps each new client waiting before it answers; it notes the keys it is sent.
class VettingCompositor {
public:
    VettingCompositor(const std::filesystem::path& socketPath, std::chrono::milliseconds vetting)
        : display(wl_display_create()),
          vetting(vetting)
    {
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listening, 4) != 0 || wl_display_add_socket_fd(display, listening) != 0)
            ::close(listening);
        created.notify = [](wl_listener* listener, void*) {
            VettingCompositor* self = wl_container_of(listener, self, created);
            std::this_thread::sleep_for(self->vetting);
        };
        wl_display_add_client_created_listener(display, &created);
        wl_global_create(display, &org_kde_kwin_fake_input_interface, 4, this, &VettingCompositor::bind);
        loop = std::thread([this] {
            while (!stopping) {
                wl_event_loop_dispatch(wl_display_get_event_loop(display), 20);
                wl_display_flush_clients(display);
            }
        });
    }
    ~VettingCompositor()
    {
        stopping = true;
        loop.join();
        wl_display_destroy_clients(display);
        wl_display_destroy(display);
    }
    VettingCompositor(const VettingCompositor&) = delete;
    VettingCompositor& operator=(const VettingCompositor&) = delete;

    std::vector<std::pair<std::uint32_t, bool>> keys()
    {
        std::lock_guard lock(mutex);
        return received;
    }

private:
    static constexpr std::uint32_t keyboardKey = 10;  // the request's opcode

    static void bind(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
    {
        wl_resource* resource = wl_resource_create(client, &org_kde_kwin_fake_input_interface, int(version), id);
        wl_resource_set_dispatcher(resource, &VettingCompositor::request, nullptr, data, nullptr);
    }

    static int request(const void*, void* target, std::uint32_t opcode, const wl_message*, wl_argument* arguments)
    {
        auto* self = static_cast<VettingCompositor*>(wl_resource_get_user_data(static_cast<wl_resource*>(target)));
        if (opcode == keyboardKey) {
            std::lock_guard lock(self->mutex);
            self->received.emplace_back(arguments[0].u, arguments[1].u != 0);
        }
        return 0;
    }

    wl_display* display;
    std::chrono::milliseconds vetting;
    wl_listener created{};
    std::atomic<bool> stopping{false};
    std::thread loop;
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, bool>> received;
};

TEST(WaylandKeyboard, WaitsForACompositorThatVetsEachNewClientBeforeItAnswers)
{
    // A debug build's executable on a busy machine keeps KWin at it for well over a second.
    clipmara::testing::TemporaryDirectory runtime;
    const auto socket = runtime.path / "wayland-vetting";
    VettingCompositor kwin(socket, 1500ms);
    const std::optional<QByteArray> previous =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? std::optional(qgetenv("WAYLAND_DISPLAY")) : std::nullopt;
    qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(socket.string()));
    std::string failure;
    auto keyboard = WaylandKeyboard::connect(failure);
    if (previous)
        qputenv("WAYLAND_DISPLAY", *previous);
    else
        qunsetenv("WAYLAND_DISPLAY");

    ASSERT_NE(keyboard, nullptr) << failure;
    EXPECT_EQ(keyboard->name(), "KWin's fake input");
    EXPECT_TRUE(keyboard->type(PasteKeys::Chord::ctrlShiftV));
    std::vector<std::pair<std::uint32_t, bool>> chord;
    for (const PasteKeystrokes::Stroke& stroke : PasteKeystrokes::forChord(PasteKeys::Chord::ctrlShiftV, 0))
        chord.emplace_back(stroke.key.evdev, stroke.pressed);
    EXPECT_EQ(kwin.keys(), chord);
}

}  // namespace
