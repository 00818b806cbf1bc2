#include "fakes/MemoryPreferences.h"

namespace clipmara {

template <typename T> std::optional<T> MemoryPreferences::get(std::string_view key) const
{
    auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    return std::nullopt;
}

std::optional<std::string> MemoryPreferences::string(std::string_view key) const
{
    return get<std::string>(key);
}
std::optional<bool> MemoryPreferences::boolean(std::string_view key) const
{
    return get<bool>(key);
}
std::optional<std::vector<std::string>> MemoryPreferences::stringList(std::string_view key) const
{
    return get<std::vector<std::string>>(key);
}
std::optional<std::string> MemoryPreferences::bytes(std::string_view key) const
{
    const std::optional<Bytes> stored = get<Bytes>(key);
    return stored ? std::optional<std::string>(stored->data) : std::nullopt;
}

void MemoryPreferences::setString(std::string_view key, std::string value)
{
    values.insert_or_assign(std::string(key), std::move(value));
}
void MemoryPreferences::setBool(std::string_view key, bool value)
{
    values.insert_or_assign(std::string(key), value);
}
void MemoryPreferences::setStringList(std::string_view key, std::vector<std::string> value)
{
    values.insert_or_assign(std::string(key), std::move(value));
}
void MemoryPreferences::setBytes(std::string_view key, std::string value)
{
    values.insert_or_assign(std::string(key), Bytes{std::move(value)});
}

void MemoryPreferences::remove(std::string_view key)
{
    // Removing a key that is not there does nothing.
    if (auto found = values.find(key); found != values.end())
        values.erase(found);
}

}  // namespace clipmara
