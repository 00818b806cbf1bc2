#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace clipmara {

namespace {

constexpr std::chrono::seconds startTimeout{15};

}  // namespace

PrivateXServer::PrivateXServer(const std::vector<std::string>& arguments)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return;
    }
    const std::string writeEnd = std::to_string(ends[1]);
    std::vector<std::string> words{"Xvfb", "-displayfd", writeEnd, "-nolisten", "tcp", "-screen", "0", "640x480x24"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Duplicated onto itself, the write end loses close-on-exec in the server alone.
    posix_spawn_file_actions_adddup2(&actions, ends[1], ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        pid = -1;
        why = std::string("Xvfb did not start: ") + std::strerror(spawned);
        ::close(ends[0]);
        return;
    }

    // The server writes its display number once it listens.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{ends[0], POLLIN, 0};
        char byte = 0;
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
            ::read(ends[0], &byte, 1) != 1) {
            why = "Xvfb gave no display number";
            break;
        }
        number += byte;
    }
    ::close(ends[0]);
    if (why.empty())
        name = ":" + number.substr(0, number.size() - 1);
}

PrivateXServer::~PrivateXServer()
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace clipmara
