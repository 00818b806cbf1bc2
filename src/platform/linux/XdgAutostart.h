#pragma once

#include "ports/LoginItem.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The login item as an XDG autostart entry, $XDG_CONFIG_HOME/autostart/clipmara.desktop. Only an
// installed executable (under /usr/, /opt/ or ~/.local/) counts, so a build tree never registers.
class XdgAutostart final : public LoginItem {
public:
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    XdgAutostart(std::filesystem::path executable, const Environment& environment);

    bool isInstalled() const override;
    bool isEnabled() const override;
    Error registerItem() override;
    // Completes before it returns.
    void unregisterItem(std::function<void(Error)> completion) override;

    const std::filesystem::path& entryFile() const { return entry; }

    // The entry's text; nothing for a path that no Exec line can carry (control characters).
    static std::optional<std::string> desktopEntry(const std::filesystem::path& executable);

private:
    std::filesystem::path executable;
    std::filesystem::path home;
    std::filesystem::path entry;
};

}  // namespace clipmara
