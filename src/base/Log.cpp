/*
 * Drops messages below a threshold, prefixes the rest and hands each to the current sink, or to
 * standard error when none is set. One mutex covers both the output and the swapping of sinks, so
 * lines from different threads never mix.
 */
#include "base/Log.h"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>

namespace clipmara::Log {

namespace {

constexpr std::string_view prefix = "clipmara: ";

Level threshold()
{
    static const Level level = [] {
        const char* asked = std::getenv("CLIPMARA_LOG");
        const std::string_view value = asked ? asked : "";
        if (value == "error")
            return Level::error;
        if (value == "warning")
            return Level::warning;
        // Unset or unrecognised values, "Error" included, end up here and let everything through.
        return Level::info;
    }();
    return level;
}

// Lines may come from the clipboard's and the history's threads too.
std::mutex& lock()
{
    static std::mutex mutex;
    return mutex;
}

Sink& sink()
{
    static Sink current;
    return current;
}

}  // namespace

void write(Level level, Area area, std::string_view message)
{
    if (level < threshold())
        return;
    std::string line(prefix);
    line += message;
    const std::lock_guard guard(lock());
    // The sink runs with the lock held, so it must not log or redirect: the mutex is not
    // recursive.
    if (sink())
        sink()(level, area, line);
    else
        std::cerr << line << std::endl;
}

Sink redirect(Sink replacement)
{
    const std::lock_guard guard(lock());
    return std::exchange(sink(), std::move(replacement));
}

}  // namespace clipmara::Log
