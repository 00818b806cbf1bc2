#include "platform/desktops/wlroots/SwayIpc.h"
#include "platform/desktops/wlroots/SwayOutputs.h"
#include "platform/desktops/wlroots/SwayWindows.h"

#include "history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace clipmara;
using namespace std::chrono_literals;

namespace {

// The parts of sway's replies that count, as sway 1.7 writes them.
std::string output(const char* name, bool active, int x, int y, int width, int height)
{
    return std::string(R"({"id":3,"type":"output","name":")") + name + R"(","active":)" + (active ? "true" : "false") +
        R"(,"rect":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"width":)" +
        std::to_string(width) + R"(,"height":)" + std::to_string(height) + "}}";
}

std::string workspace(const char* name, bool visible, int x, int y, int width, int height)
{
    return std::string(R"({"id":4,"type":"workspace","name":"1","visible":)") + (visible ? "true" : "false") +
        R"(,"output":")" + name + R"(","rect":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
        R"(,"width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(height) + "}}";
}

TEST(SwayOutputs, TheBandsTheBarsTakeAreDocksAndASingleWorkspaceIsTheWorkArea)
{
    const struct {
        const char* what;
        std::string outputs;
        std::string workspaces;
        std::vector<ScreenRect> docks;
        std::optional<ScreenRect> workArea;
    } cases[] = {
        {"waybar at the top", "[" + output("HEADLESS-1", true, 0, 0, 1280, 800) + "]",
            "[" + workspace("HEADLESS-1", true, 0, 34, 1280, 766) + "]", {{0, 0, 1280, 34}},
            ScreenRect{0, 34, 1280, 766}},
        {"a bar at the bottom and one at the left", "[" + output("DP-1", true, 0, 0, 1920, 1080) + "]",
            "[" + workspace("DP-1", true, 40, 0, 1880, 1050) + "]", {{0, 1050, 1920, 30}, {0, 0, 40, 1080}},
            ScreenRect{40, 0, 1880, 1050}},
        {"no bar", "[" + output("DP-1", true, 0, 0, 1920, 1080) + "]",
            "[" + workspace("DP-1", true, 0, 0, 1920, 1080) + "]", {}, ScreenRect{0, 0, 1920, 1080}},
        {"two outputs, each its own bar; hidden workspaces and an output turned off do not count",
            "[" + output("DP-1", true, 0, 0, 1920, 1080) + "," + output("HDMI-A-1", true, 1920, 0, 1280, 1024) + "," +
                output("DP-2", false, 0, 0, 0, 0) + "]",
            "[" + workspace("DP-1", false, 0, 0, 1920, 1080) + "," + workspace("DP-1", true, 0, 30, 1920, 1050) + "," +
                workspace("HDMI-A-1", true, 1920, 0, 1280, 1000) + "]",
            {{0, 0, 1920, 30}, {1920, 1000, 1280, 24}}, std::nullopt},
        {"not JSON", "[{", "[]", {}, std::nullopt},
        {"not lists", R"({"error":"unknown"})", "{}", {}, std::nullopt},
        {"fields of the wrong kinds", R"([{"name":"DP-1","active":"yes","rect":{"x":0}}, 7, null])",
            R"([{"visible":true,"output":"DP-1","rect":"wide"}])", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const WorkArea::Facts facts = SwayOutputs::facts(c.outputs, c.workspaces);
        EXPECT_EQ(facts.docks, c.docks) << c.what;
        EXPECT_EQ(facts.workArea, c.workArea) << c.what;
    }
}

// A compositor of the test's own on a socket: it answers each request with `reply` (raw bytes), or
// not at all.
class FakeSway {
public:
    explicit FakeSway(std::string reply, bool answers = true) : reply(std::move(reply)), answers(answers)
    {
        path = folder.path / "sway-ipc.sock";
        listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listening, 1) != 0)
            ADD_FAILURE() << "the fake sway socket could not listen at " << path;
        server = std::thread([this] {
            const int peer = ::accept(listening, nullptr, nullptr);
            std::array<char, 14> header{};
            ::recv(peer, header.data(), header.size(), MSG_WAITALL);
            std::memcpy(&askedType, header.data() + 10, 4);
            if (this->answers)
                ::send(peer, this->reply.data(), this->reply.size(), MSG_NOSIGNAL);
            else
                std::this_thread::sleep_for(400ms);
            ::close(peer);
        });
    }
    ~FakeSway()
    {
        server.join();
        ::close(listening);
    }

    static std::string answer(std::uint32_t type, const std::string& payload)
    {
        std::string bytes = "i3-ipc";
        const std::array<std::uint32_t, 2> fields{static_cast<std::uint32_t>(payload.size()), type};
        bytes.append(reinterpret_cast<const char*>(fields.data()), sizeof(fields));
        return bytes + payload;
    }

    clipmara::testing::TemporaryDirectory folder;
    std::filesystem::path path;
    std::uint32_t askedType = 99;

private:
    std::string reply;
    bool answers;
    int listening = -1;
    std::thread server;
};

TEST(SwayIpc, ARequestIsAnsweredInTheI3Protocol)
{
    FakeSway sway(FakeSway::answer(3, R"([{"name":"HEADLESS-1"}])"));
    EXPECT_EQ(SwayIpc::request(sway.path, SwayIpc::Message::getOutputs), R"([{"name":"HEADLESS-1"}])");
    EXPECT_EQ(sway.askedType, 3u);
}

TEST(SwayIpc, AWrongSilentOrMissingCompositorGivesNothingInTime)
{
    {
        FakeSway wrongType(FakeSway::answer(1, "[]"));
        EXPECT_EQ(SwayIpc::request(wrongType.path, SwayIpc::Message::getOutputs), std::nullopt);
    }
    {
        FakeSway notSway("HTTP/1.1 400 Bad Request\r\n\r\n");
        EXPECT_EQ(SwayIpc::request(notSway.path, SwayIpc::Message::getOutputs), std::nullopt);
    }
    {
        FakeSway cut(FakeSway::answer(3, "[1,2,3]").substr(0, 18));
        EXPECT_EQ(SwayIpc::request(cut.path, SwayIpc::Message::getOutputs), std::nullopt);
    }
    {
        FakeSway silent("", false);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(SwayIpc::request(silent.path, SwayIpc::Message::getOutputs, {}, 100ms), std::nullopt);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 350ms);
    }
    EXPECT_EQ(SwayIpc::request("/nonexistent/sway-ipc.sock", SwayIpc::Message::getOutputs), std::nullopt);
    EXPECT_EQ(SwayIpc::request("", SwayIpc::Message::getOutputs), std::nullopt);
}

TEST(SwayWindows, TheMoveNamesTheX11WindowAndOnlyAWholeSuccessCounts)
{
    EXPECT_EQ(SwayWindows::moveCommand(4194311, QPoint(998, 38)), "[id=4194311] move absolute position 998 38");
    const struct {
        const char* reply;
        bool success;
    } replies[] = {
        {R"([{"success":true}])", true},
        {R"([{"success":false,"parse_error":false,"error":"No matching node."}])", false},
        {R"([{"success":true},{"success":false}])", false},
        {"[]", false},
        {"", false},
        {R"({"success":true})", false},
    };
    for (const auto& r : replies)
        EXPECT_EQ(SwayWindows::succeeded(r.reply), r.success) << r.reply;
}

}  // namespace
