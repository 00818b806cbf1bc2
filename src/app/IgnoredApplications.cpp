#include "app/IgnoredApplications.h"

#include "base/Utf8.h"
#include "ports/Preferences.h"
#include "ports/SettingKeys.h"

#include <algorithm>
#include <array>

namespace clipmara::IgnoredApplications {

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text)
{
    return Utf8::trim(text, [](char32_t c) { return c == U' ' || c == U'\t'; });
}

bool sameName(std::string_view entry, std::string_view name)
{
    return !name.empty() &&
        std::ranges::equal(entry, name, [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

}  // namespace

std::vector<std::string> load(const Preferences& preferences)
{
    const std::optional<std::vector<std::string>> stored = preferences.stringList(SettingKeys::ignoredApplications);
    if (!stored)
        return {SettingKeys::ignoredApplicationsDefault.begin(), SettingKeys::ignoredApplicationsDefault.end()};
    std::vector<std::string> entries;
    for (const std::string& entry : *stored)
        if (const std::string_view name = trimmed(entry); !name.empty())
            entries.emplace_back(name);
    return entries;
}

bool lists(std::span<const std::string> entries, const ClipboardSource& source)
{
    const std::array<std::string_view, 3> names{source.instance, source.className, source.executable};
    return std::ranges::any_of(entries, [&](const std::string& entry) {
        const std::string_view wanted = trimmed(entry);
        return std::ranges::any_of(names, [&](std::string_view name) { return sameName(wanted, name); });
    });
}

}  // namespace clipmara::IgnoredApplications
