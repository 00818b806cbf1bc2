#include "platform/linux/InstanceLock.h"
#include "platform/linux/ShowChannel.h"

#include "../history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace clipmara;

namespace {

InstanceLock::Environment environmentOf(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(InstanceLock, OneHolderPerDirectoryUntilItLetsGo)
{
    clipmara::testing::TemporaryDirectory directory;
    auto first = std::make_unique<InstanceLock>(directory.path);
    InstanceLock second(directory.path);
    EXPECT_TRUE(first->tryTake());
    EXPECT_FALSE(second.tryTake());
    EXPECT_FALSE(second.waitFor(std::chrono::milliseconds(60)));

    // A successor waiting while its predecessor ends gets the lock.
    std::thread predecessorEnds([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        first.reset();
    });
    EXPECT_TRUE(second.waitFor(std::chrono::seconds(10)));
    predecessorEnds.join();

    // Another runtime directory is another lock.
    clipmara::testing::TemporaryDirectory other;
    EXPECT_TRUE(InstanceLock(other.path).tryTake());
}

TEST(InstanceLock, TheRuntimeDirectoryOrAPrivateFolderInTheTemporaryDirectory)
{
    clipmara::testing::TemporaryDirectory directory;
    const auto runtime = directory.path / "runtime";
    std::filesystem::create_directory(runtime);
    EXPECT_EQ(InstanceLock::runtimeDirectory(environmentOf({{"XDG_RUNTIME_DIR", runtime.string()}})), runtime);

    const auto own = directory.path / ("clipmara-" + std::to_string(::geteuid()));
    for (const std::string& unusable :
        std::vector<std::string>{"", "relative/dir", (directory.path / "missing").string()}) {
        const auto chosen = InstanceLock::runtimeDirectory(
            environmentOf({{"XDG_RUNTIME_DIR", unusable}, {"TMPDIR", directory.path.string()}}));
        EXPECT_EQ(chosen, own) << unusable;
    }
    struct stat status { };
    ASSERT_EQ(::stat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A folder of that name open to others is not ours to trust.
    ::chmod(own.c_str(), 0755);
    EXPECT_EQ(
        InstanceLock::runtimeDirectory(environmentOf({{"TMPDIR", directory.path.string()}})), std::filesystem::path());
    // With nowhere for a lock there is nobody to defer to.
    EXPECT_TRUE(InstanceLock({}).tryTake());
}

TEST(ShowChannel, AConnectionFromOurUserIsARequest)
{
    clipmara::testing::TemporaryDirectory directory;
    const auto socket = directory.path / "clipmara.socket";
    EXPECT_FALSE(ShowChannel::ask(socket));  // nobody listens

    // A socket file left by a killed owner is replaced.
    const int stale = ShowChannel::listen(socket);
    ASSERT_GE(stale, 0);
    ::close(stale);
    const int listening = ShowChannel::listen(socket);
    ASSERT_GE(listening, 0);
    struct stat status { };
    ASSERT_EQ(::stat(socket.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0077, 0u);

    EXPECT_EQ(ShowChannel::acceptRequests(listening), std::nullopt);
    EXPECT_TRUE(ShowChannel::ask(socket));
    EXPECT_TRUE(ShowChannel::ask(socket, ShowChannel::Request::menu));
    EXPECT_EQ(ShowChannel::acceptRequests(listening), ShowChannel::Request::menu);  // both taken at once, the last wins
    EXPECT_EQ(ShowChannel::acceptRequests(listening), std::nullopt);
    for (const auto request : {ShowChannel::Request::show, ShowChannel::Request::history, ShowChannel::Request::menu}) {
        EXPECT_TRUE(ShowChannel::ask(socket, request));
        EXPECT_EQ(ShowChannel::acceptRequests(listening), request);
    }
    ::close(listening);

    // A peer of an older Clipmara that names nothing, or one that names nonsense, gets the usual window.
    const int again = ShowChannel::listen(socket);
    ASSERT_GE(again, 0);
    for (const std::string& sent : {std::string(), std::string("x")}) {
        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        if (!sent.empty()) {
            ASSERT_EQ(::send(peer, sent.data(), sent.size(), MSG_NOSIGNAL), 1);
        }
        ::close(peer);
        EXPECT_EQ(ShowChannel::acceptRequests(again), ShowChannel::Request::show) << sent;
    }
    ::close(again);

    // A path too long for a socket address is refused, not cut.
    EXPECT_EQ(ShowChannel::listen(directory.path / std::string(200, 'x')), -1);
}

}  // namespace

namespace {

int connectTo(const std::filesystem::path& socket)
{
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    if (::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(peer);
        return -1;
    }
    return peer;
}

std::size_t openDescriptors()
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

}  // namespace

TEST(ShowChannel, SilentPeersCostNothingAndAreBounded)
{
    clipmara::testing::TemporaryDirectory directory;
    const auto socket = directory.path / "clipmara.socket";
    const int channel = ShowChannel::listen(socket);
    ASSERT_GE(channel, 0);

    // A peer that connects and names its window only after the owner looked is still heard.
    const int late = connectTo(socket);
    ASSERT_GE(late, 0);
    EXPECT_EQ(ShowChannel::acceptRequests(channel), std::nullopt);
    const char history = static_cast<char>(ShowChannel::Request::history);
    ASSERT_EQ(::send(late, &history, 1, MSG_NOSIGNAL), 1);
    EXPECT_EQ(ShowChannel::acceptRequests(channel), ShowChannel::Request::history);
    ::close(late);

    // A flood of peers that say nothing: each call returns at once, and few of them are kept.
    const std::size_t before = openDescriptors();
    std::vector<int> silent;
    for (int peer = 0; peer < 300; ++peer) {
        const int connected = connectTo(socket);
        if (connected >= 0)
            silent.push_back(connected);
        if (peer % 50 == 49) {
            EXPECT_EQ(ShowChannel::acceptRequests(channel), std::nullopt);
        }
    }
    for (int turn = 0; turn < 10; ++turn)
        EXPECT_EQ(ShowChannel::acceptRequests(channel), std::nullopt);
    ASSERT_GT(silent.size(), 100u);
    EXPECT_LE(openDescriptors(), before + silent.size() + ShowChannel::waitingPeers);

    // A real request still gets through, and a peer that closes without a word asks for the usual window.
    EXPECT_TRUE(ShowChannel::ask(socket, ShowChannel::Request::menu));
    EXPECT_EQ(ShowChannel::acceptRequests(channel), ShowChannel::Request::menu);
    const int quiet = connectTo(socket);
    EXPECT_EQ(ShowChannel::acceptRequests(channel), std::nullopt);
    ::close(quiet);
    EXPECT_EQ(ShowChannel::acceptRequests(channel), ShowChannel::Request::show);
    for (const int peer : silent)
        ::close(peer);
    ::close(channel);
}
