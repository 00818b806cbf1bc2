#include "platform/x11/DetachedServer.h"

#include "platform/x11/SelectionServer.h"
#include "platform/x11/XcbConnection.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace clipmara::DetachedServer {

namespace {

// 256 << 20 is 268435456 bytes. A longer text is refused by serveX11, not served cut off.
constexpr std::size_t textLimit = 256u << 20;

// One write may take only part of the bytes, so it goes on from where the last one ended; an
// interrupted call is repeated.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
    }
    return true;
}

// Asking for the owner waits for a reply, and the server handles requests in order, so the answer
// reflects a set_selection_owner sent just before. A missing reply counts as no owner.
xcb_window_t selectionOwner(XcbConnection& connection)
{
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection.get(),
        xcb_get_selection_owner(connection.get(), connection.atom(XcbConnection::clipboard)), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return owner;
}

}  // namespace

bool start(ClipboardBackend backend, const QByteArray& text, const std::vector<std::string>& arguments)
{
    // The text goes through an anonymous file, so handing it over never waits for the reader.
    const int input = ::memfd_create("clipmara-clipboard", MFD_CLOEXEC);
    if (input < 0)
        return false;
    if (!writeAll(input, text) || ::lseek(input, 0, SEEK_SET) != 0) {
        ::close(input);
        return false;
    }
    char executable[4096];
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) {
        ::close(input);
        return false;
    }
    executable[length] = '\0';

    std::vector<std::string> words{executable, option, std::string(ClipboardBackends::rawValue(backend))};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        sigaddset(&handled, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &handled);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int failed = posix_spawn(&child, executable, &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ::close(input);
    return failed == 0;
}

QByteArray readStandardInput(std::size_t limit)
{
    QByteArray bytes;
    char chunk[65536];
    // Reads until the end or until the size passes the limit. It can overshoot by up to one chunk,
    // which lets the caller tell a text that is too long from one that just fits.
    while (static_cast<std::size_t>(bytes.size()) <= limit) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

int serveX11(int argc, char** argv)
{
    const QByteArray text = readStandardInput(textLimit);
    if (text.isEmpty() || static_cast<std::size_t>(text.size()) > textLimit)
        return 1;
    const xcb_timestamp_t since =
        argc > 3 ? static_cast<xcb_timestamp_t>(std::strtoul(argv[3], nullptr, 10)) : XCB_CURRENT_TIME;
    QCoreApplication application(argc, argv);
    std::string failure;
    std::unique_ptr<XcbConnection> connection = XcbConnection::open(failure);
    if (!connection)
        return 1;
    SelectionServer server(*connection);
    server.offer(text, since);

    // Dated at the change handed over: the server refuses it when another program copied since.
    const xcb_atom_t clipboard = connection->atom(XcbConnection::clipboard);
    xcb_set_selection_owner(connection->get(), connection->window(), clipboard, since);
    xcb_window_t owner = selectionOwner(*connection);
    if (owner == XCB_WINDOW_NONE) {
        // Our predecessor went first and took the selection with it: nobody copied since.
        xcb_set_selection_owner(connection->get(), connection->window(), clipboard, XCB_CURRENT_TIME);
        owner = selectionOwner(*connection);
    }
    if (owner != connection->window())
        return 0;

    bool lost = false;
    const auto endIfDone = [&] {
        if (lost && !server.busy())
            QCoreApplication::quit();
    };
    server.onIdle = endIfDone;
    connection->setEventHandler([&](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) == XCB_SELECTION_CLEAR) {
            lost = true;
            endIfDone();
            return;
        }
        server.handle(event);
    });
    connection->onBroken = [] { QCoreApplication::quit(); };
    connection->flush();
    return QCoreApplication::exec();
}

}  // namespace clipmara::DetachedServer
