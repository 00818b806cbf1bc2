#include "platform/x11/OwnerIdentity.h"

#include "platform/x11/XcbConnection.h"

#include <xcb/res.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>
#include <unistd.h>

namespace clipmara {

namespace {

// Deep enough for any toolkit's nesting of a selection window inside its top-level window.
constexpr int ancestorsAsked = 8;
// Windows of the owner's client asked for their WM_CLASS, at most.
constexpr std::size_t windowsAsked = 32;
// Top-level windows of other clients (frames) looked into, at most.
constexpr std::size_t framesAsked = 256;

struct Free {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using Owned = std::unique_ptr<Reply, Free>;

Owned<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // WM_CLASS and host names are short; a longer value is cut, which leaves a name that matches nothing.
    return Owned<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 256), nullptr));
}

std::string_view bytesOf(const xcb_get_property_reply_t& reply)
{
    return {static_cast<const char*>(xcb_get_property_value(&reply)),
        static_cast<std::size_t>(xcb_get_property_value_length(&reply))};
}

std::optional<std::uint32_t> cardinal(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
}

std::string localHostName()
{
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

bool hasName(const ClipboardSource& source)
{
    return !source.instance.empty() || !source.className.empty() || !source.executable.empty();
}

}  // namespace

OwnerIdentity::OwnerIdentity(XcbConnection& connection) : connection(connection), hostName(localHostName()) { }

ClipboardSource OwnerIdentity::fromWmClass(std::string_view bytes)
{
    ClipboardSource source;
    const std::size_t end = bytes.find('\0');
    source.instance = std::string(bytes.substr(0, end));
    if (end != std::string_view::npos) {
        const std::string_view rest = bytes.substr(end + 1);
        source.className = std::string(rest.substr(0, rest.find('\0')));
    }
    return source;
}

std::string OwnerIdentity::executableName(std::string_view target)
{
    constexpr std::string_view replaced = " (deleted)";
    if (target.ends_with(replaced))
        target.remove_suffix(replaced.size());
    if (const std::size_t slash = target.rfind('/'); slash != std::string_view::npos)
        target.remove_prefix(slash + 1);
    return std::string(target);
}

std::string OwnerIdentity::executableOf(pid_t pid)
{
    if (pid <= 0)
        return {};
    const std::string folder = "/proc/" + std::to_string(pid);
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink((folder + "/exe").c_str(), target.data(), target.size());
    if (length > 0 && static_cast<std::size_t>(length) < target.size())
        return executableName({target.data(), static_cast<std::size_t>(length)});
    // Password managers often make themselves undumpable, which hides the link from everyone else.
    std::ifstream comm(folder + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

OwnerIdentity::Found OwnerIdentity::properties(xcb_window_t window)
{
    xcb_connection_t* c = connection.get();
    const auto classCookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const auto pidCookie =
        xcb_get_property(c, 0, window, connection.atom(XcbConnection::netWmPid), XCB_ATOM_CARDINAL, 0, 1);
    const auto machineCookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_ANY, 0, 256);
    const Owned<xcb_get_property_reply_t> wmClass(xcb_get_property_reply(c, classCookie, nullptr));
    const Owned<xcb_get_property_reply_t> pid(xcb_get_property_reply(c, pidCookie, nullptr));
    const Owned<xcb_get_property_reply_t> machine(xcb_get_property_reply(c, machineCookie, nullptr));
    Found found;
    if (wmClass && wmClass->format == 8 && xcb_get_property_value_length(wmClass.get()) > 0)
        found.names = fromWmClass(bytesOf(*wmClass));
    // A process id means nothing on another machine (a program shown here over ssh -X).
    const bool local = !machine || machine->format != 8 || xcb_get_property_value_length(machine.get()) == 0 ||
        bytesOf(*machine) == hostName;
    if (const auto number = cardinal(pid.get()); number && local && *number > 0)
        found.pid = static_cast<pid_t>(*number);
    return found;
}

std::optional<pid_t> OwnerIdentity::clientPid(xcb_window_t window)
{
    if (!connection.knowsClientProcesses())
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    const xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const Owned<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &wanted), nullptr));
    if (!reply)
        return std::nullopt;
    for (auto each = xcb_res_query_client_ids_ids_iterator(reply.get()); each.rem;
         xcb_res_client_id_value_next(&each)) {
        // Only local clients have a process id; the server's own windows have none.
        if ((each.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && each.data->length >= 4) {
            const std::uint32_t pid = *xcb_res_client_id_value_value(each.data);
            if (pid > 0 && pid != static_cast<std::uint32_t>(-1))
                return static_cast<pid_t>(pid);
        }
    }
    return std::nullopt;
}

xcb_window_t OwnerIdentity::leaderOf(xcb_window_t window)
{
    const auto reply =
        property(connection.get(), window, connection.atom(XcbConnection::wmClientLeader), XCB_ATOM_WINDOW);
    return cardinal(reply.get()).value_or(XCB_WINDOW_NONE);
}

std::optional<ClipboardSource> OwnerIdentity::namesOfClient(xcb_window_t owner, std::uint32_t idMask)
{
    xcb_connection_t* c = connection.get();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto clients =
        xcb_get_property(c, 0, root, connection.atom(XcbConnection::netClientList), XCB_ATOM_WINDOW, 0, 1024);
    const auto tree = xcb_query_tree(c, root);
    const Owned<xcb_get_property_reply_t> managed(xcb_get_property_reply(c, clients, nullptr));
    const Owned<xcb_query_tree_reply_t> children(xcb_query_tree_reply(c, tree, nullptr));
    std::vector<xcb_window_t> candidates;
    const auto consider = [&](const xcb_window_t* windows, int count) {
        for (int i = 0; i < count && candidates.size() < windowsAsked; ++i)
            if ((windows[i] & ~idMask) == (owner & ~idMask) && windows[i] != owner)
                candidates.push_back(windows[i]);
    };
    // The windows the window manager manages (under their frames), then the top-level ones, which
    // include those of a program that only shows a tray icon.
    if (managed && managed->format == 32)
        consider(static_cast<const xcb_window_t*>(xcb_get_property_value(managed.get())),
            xcb_get_property_value_length(managed.get()) / 4);
    if (children) {
        const xcb_window_t* topLevel = xcb_query_tree_children(children.get());
        const int count = xcb_query_tree_children_length(children.get());
        consider(topLevel, count);
        // Inside the window manager's frames: a window just reparented is not yet in its list.
        std::vector<xcb_query_tree_cookie_t> frames;
        for (int i = 0; i < count && frames.size() < framesAsked; ++i)
            if ((topLevel[i] & ~idMask) != (owner & ~idMask))
                frames.push_back(xcb_query_tree(c, topLevel[i]));
        for (const xcb_query_tree_cookie_t cookie : frames) {
            const Owned<xcb_query_tree_reply_t> framed(xcb_query_tree_reply(c, cookie, nullptr));
            if (framed)
                consider(xcb_query_tree_children(framed.get()), xcb_query_tree_children_length(framed.get()));
        }
    }
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(candidates.size());
    for (const xcb_window_t window : candidates)
        asked.push_back(xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
    std::optional<ClipboardSource> names;
    for (const xcb_get_property_cookie_t cookie : asked) {
        const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
        if (names || !reply || reply->format != 8 || xcb_get_property_value_length(reply.get()) == 0)
            continue;
        ClipboardSource read = fromWmClass(bytesOf(*reply));
        if (!read.instance.empty() || !read.className.empty())
            names = std::move(read);
    }
    return names;
}

xcb_window_t OwnerIdentity::parentOf(xcb_window_t window)
{
    xcb_connection_t* c = connection.get();
    const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree || tree->parent == tree->root)
        return XCB_WINDOW_NONE;
    return tree->parent;
}

std::optional<ClipboardSource> OwnerIdentity::of(xcb_window_t owner)
{
    if (owner == XCB_WINDOW_NONE)
        return std::nullopt;
    std::optional<pid_t> pid = clientPid(owner);
    Found found = properties(owner);
    const auto complete = [&] { return found.names && (pid || found.pid); };
    // Windows of another client (a window manager's frame) say nothing about this program.
    const std::uint32_t idMask = xcb_get_setup(connection.get())->resource_id_mask;
    const auto sameClient = [&](xcb_window_t window) { return (window & ~idMask) == (owner & ~idMask); };
    const auto askAlso = [&](xcb_window_t window) {
        Found more = properties(window);
        if (!found.names)
            found.names = std::move(more.names);
        if (!found.pid)
            found.pid = more.pid;
    };
    // A helper window that says nothing: the program's client leader, then the window's ancestors,
    // speak for it.
    if (!complete())
        if (const xcb_window_t leader = leaderOf(owner);
            leader != XCB_WINDOW_NONE && leader != owner && sameClient(leader))
            askAlso(leader);
    xcb_window_t window = owner;
    for (int level = 0; !complete() && level < ancestorsAsked; ++level) {
        window = parentOf(window);
        if (window == XCB_WINDOW_NONE || !sameClient(window))
            break;
        askAlso(window);
    }
    if (!found.names)
        found.names = namesOfClient(owner, idMask);
    connection.flush();
    ClipboardSource source = found.names.value_or(ClipboardSource{});
    if (!pid)
        pid = found.pid;
    if (pid)
        source.executable = executableOf(*pid);
    if (!hasName(source))
        return std::nullopt;
    return source;
}

}  // namespace clipmara
