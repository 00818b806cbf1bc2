#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// The one way Clipmara says something on standard error: one flushed line, "clipmara: " and the
// message. A line has a level and the area it comes from; CLIPMARA_LOG=warning or =error leaves out
// the lines below that level.
namespace clipmara::Log {

enum class Level : std::uint8_t { info, warning, error };
enum class Area : std::uint8_t { start, clipboard, history, shortcut, desktop };

void write(Level level, Area area, std::string_view message);

inline void info(Area area, std::string_view message)
{
    write(Level::info, area, message);
}
inline void warning(Area area, std::string_view message)
{
    write(Level::warning, area, message);
}
inline void error(Area area, std::string_view message)
{
    write(Level::error, area, message);
}

// Where lines go instead of standard error (for tests; empty: standard error again). Returns the
// sink it replaces.
using Sink = std::function<void(Level level, Area area, std::string_view line)>;
Sink redirect(Sink sink);

}  // namespace clipmara::Log
