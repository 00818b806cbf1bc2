#pragma once

#include "ports/Pointer.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace clipmara {

// The pointer as Hyprland knows it: its control socket answers "cursorpos" with "x, y" in the
// layout's coordinates, which Xwayland shares.
class HyprlandPointer final : public Pointer {
public:
    // The control socket of the session named by HYPRLAND_INSTANCE_SIGNATURE: under the runtime
    // folder, else under /tmp as older versions put it. Empty when neither exists.
    static std::optional<std::filesystem::path> socketFor(
        std::string_view signature, const std::filesystem::path& runtimeFolder);
    // "x, y" as Hyprland writes it; empty for anything else.
    static std::optional<ScreenPoint> parse(std::string_view answer);

    explicit HyprlandPointer(std::filesystem::path socket) : socket(std::move(socket)) { }

    // Empty when the socket does not answer within a short bound.
    std::optional<ScreenPoint> location() const override;

private:
    std::filesystem::path socket;
};

}  // namespace clipmara
