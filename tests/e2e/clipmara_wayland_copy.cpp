// Offers a copy on the Wayland clipboard through data-control, with any set of types, the way a
// native Wayland program's copy reaches a clipboard tool; it can also misbehave on purpose.
//
//   clipmara-wayland-copy [--text T] [--html H] [--offer TYPE BYTES]… [--secret] [--stall | --endless]
//                         [--delay MS] [--seconds N] [--killed-mid-send SIZE]
//
// --stall takes every request and never answers; --endless answers with bytes that never end;
// --delay answers each request only MS milliseconds after it came, like a slow browser;
// --killed-mid-send offers a text of SIZE bytes, writes half of it to the first reader and is killed.
// It prints "ready" on standard output once its offer is the selection, "given up" each time a
// reader closes its end before the answer is complete, and ends when another program takes the
// clipboard or the time runs out.
#include "platform/wayland/DataControl.h"

#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace clipmara;

namespace {

struct State {
    std::map<std::string, std::string> types;  // type → bytes
    bool stall = false;
    bool endless = false;
    bool killedMidSend = false;
    bool cancelled = false;
    std::chrono::milliseconds delay{0};
    std::vector<int> stalled;
    struct Request {
        std::string type;
        int fd;
        std::chrono::steady_clock::time_point due;
    };
    std::vector<Request> requests;
    wl_proxy* seat = nullptr;
    wl_proxy* manager = nullptr;
    const DataControl::Form* form = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& state = *static_cast<State*>(data);
    if (std::strcmp(interface, "wl_seat") == 0 && !state.seat)
        state.seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    for (const DataControl::Form* form : {&DataControl::wlroots, &DataControl::staging})
        if (std::strcmp(interface, form->manager->name) == 0 && !state.manager) {
            state.form = form;
            state.manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, form->manager, 1));
        }
}

void globalRemoved(void*, wl_registry*, std::uint32_t) { }

void send(void* data, wl_proxy*, const char* type, std::int32_t fd)
{
    auto& state = *static_cast<State*>(data);
    state.requests.push_back({type, fd, std::chrono::steady_clock::now() + state.delay});
}

// Answered outside the dispatch, so "ready" always comes first.
void answer(State& state)
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<State::Request> later;
    for (const auto& request : state.requests) {
        if (request.due > now) {
            later.push_back(request);
            continue;
        }
        const std::string& type = request.type;
        const int fd = request.fd;
        if (state.stall) {
            state.stalled.push_back(fd);
            continue;
        }
        if (state.endless) {
            const std::string block(65536, 'x');
            while (::write(fd, block.data(), block.size()) > 0) { }
            std::cout << "given up" << std::endl;
        } else if (const auto found = state.types.find(type); found != state.types.end() && state.killedMidSend) {
            std::size_t written = 0;
            while (written < found->second.size() / 2) {
                const ssize_t put = ::write(fd, found->second.data() + written, found->second.size() / 2 - written);
                if (put <= 0)
                    break;
                written += static_cast<std::size_t>(put);
            }
            std::raise(SIGKILL);
        } else if (found != state.types.end()) {
            [[maybe_unused]] const auto put = ::write(fd, found->second.data(), found->second.size());
        }
        ::close(fd);
    }
    state.requests = std::move(later);
}

void cancelled(void* data, wl_proxy*)
{
    static_cast<State*>(data)->cancelled = true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    State state;
    int seconds = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::string next = i + 1 < argc ? argv[i + 1] : "";
        if (argument == "--text") {
            for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"})
                state.types[type] = next;
            ++i;
        } else if (argument == "--html") {
            state.types["text/html"] = next;
            ++i;
        } else if (argument == "--offer" && i + 2 < argc) {
            state.types[next] = argv[i + 2];
            i += 2;
        } else if (argument == "--delay") {
            state.delay = std::chrono::milliseconds(std::stoi(next));
            ++i;
        } else if (argument == "--secret") {
            state.types["x-kde-passwordManagerHint"] = "secret";
        } else if (argument == "--stall") {
            state.stall = true;
        } else if (argument == "--endless") {
            state.endless = true;
        } else if (argument == "--killed-mid-send") {
            state.killedMidSend = true;
            for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"})
                state.types[type] = std::string(std::stoul(next), 'k');
            ++i;
        } else if (argument == "--seconds") {
            seconds = std::stoi(next);
            ++i;
        }
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "clipmara-wayland-copy: no Wayland display" << std::endl;
        return 1;
    }
    const wl_registry_listener registryListener{global, globalRemoved};
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &state);
    wl_display_roundtrip(display);
    if (!state.seat || !state.manager) {
        std::cerr << "clipmara-wayland-copy: the compositor offers no data-control" << std::endl;
        return 1;
    }
    wl_proxy* device = DataControl::getDataDevice(*state.form, state.manager, state.seat);
    wl_proxy* source = DataControl::createDataSource(*state.form, state.manager);
    const DataControl::SourceListener sourceListener{send, cancelled};
    DataControl::listen(source, sourceListener, &state);
    for (const auto& [type, bytes] : state.types)
        DataControl::offer(source, type.c_str());
    DataControl::setSelection(device, source);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    const std::time_t end = std::time(nullptr) + seconds;
    while (!state.cancelled && std::time(nullptr) < end) {
        answer(state);
        wl_display_flush(display);
        // The stalled pipes are watched for their reader going away.
        std::vector<pollfd> descriptors{{wl_display_get_fd(display), POLLIN, 0}};
        for (const int fd : state.stalled)
            descriptors.push_back({fd, 0, 0});
        if (::poll(descriptors.data(), descriptors.size(), state.requests.empty() ? 200 : 10) <= 0)
            continue;
        for (std::size_t i = 1; i < descriptors.size(); ++i)
            if (descriptors[i].revents & (POLLERR | POLLHUP)) {
                std::cout << "given up" << std::endl;
                ::close(descriptors[i].fd);
                std::erase(state.stalled, descriptors[i].fd);
            }
        if ((descriptors[0].revents & POLLIN) && wl_display_dispatch(display) < 0)
            break;
        answer(state);
    }
    // Requests that came before another program took the clipboard are still answered, as programs do.
    for (auto& request : state.requests)
        request.due = std::chrono::steady_clock::now();
    answer(state);
    for (const int fd : state.stalled)
        ::close(fd);
    wl_display_disconnect(display);
    return 0;
}
