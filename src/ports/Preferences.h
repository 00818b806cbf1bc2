#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

// The per-user preferences store. Reads give nothing for an absent key or a value of another type;
// writes and synchronize never report failure.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<std::string> string(std::string_view key) const = 0;
    virtual std::optional<bool> boolean(std::string_view key) const = 0;
    virtual std::optional<std::vector<std::string>> stringList(std::string_view key) const = 0;
    // Raw bytes (a window's saved frame), kept apart from texts.
    virtual std::optional<std::string> bytes(std::string_view key) const = 0;

    virtual void setString(std::string_view key, std::string value) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setStringList(std::string_view key, std::vector<std::string> value) = 0;
    virtual void setBytes(std::string_view key, std::string value) = 0;
    virtual void remove(std::string_view key) = 0;

    // Writes the contents to disk at once.
    virtual void synchronize() = 0;
};

}  // namespace clipmara
