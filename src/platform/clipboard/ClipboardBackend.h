#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace clipmara {

// The two clipboards Clipmara can work through.
enum class ClipboardBackend : std::uint8_t { x11, wayland };

namespace ClipboardBackends {

// "x11" and "wayland": the values of CLIPMARA_CLIPBOARD and the serving mode's argument.
inline constexpr std::array<std::string_view, 2> rawValues{"x11", "wayland"};

constexpr std::string_view rawValue(ClipboardBackend backend)
{
    return rawValues[static_cast<std::size_t>(backend)];
}

// Exactly one of the raw values; nothing for anything else.
constexpr std::optional<ClipboardBackend> fromRawValue(std::string_view raw)
{
    for (std::size_t i = 0; i < rawValues.size(); ++i)
        if (rawValues[i] == raw)
            return static_cast<ClipboardBackend>(i);
    return std::nullopt;
}

}  // namespace ClipboardBackends

}  // namespace clipmara
