#pragma once

#include "ports/Preferences.h"

#include <map>
#include <variant>

namespace clipmara {

class MemoryPreferences final : public Preferences {
public:
    std::optional<std::string> string(std::string_view key) const override;
    std::optional<bool> boolean(std::string_view key) const override;
    std::optional<std::vector<std::string>> stringList(std::string_view key) const override;
    std::optional<std::string> bytes(std::string_view key) const override;

    void setString(std::string_view key, std::string value) override;
    void setBool(std::string_view key, bool value) override;
    void setStringList(std::string_view key, std::vector<std::string> value) override;
    void setBytes(std::string_view key, std::string value) override;
    void remove(std::string_view key) override;
    void synchronize() override { ++synchronizations; }

    bool contains(std::string_view key) const { return values.find(key) != values.end(); }
    int synchronizeCount() const { return synchronizations; }

private:
    struct Bytes {
        std::string data;
    };
    using Value = std::variant<std::string, bool, std::vector<std::string>, Bytes>;
    template <typename T> std::optional<T> get(std::string_view key) const;

    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
    int synchronizations = 0;
};

}  // namespace clipmara
