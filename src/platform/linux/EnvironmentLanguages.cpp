#include "platform/linux/EnvironmentLanguages.h"

#include <array>
#include <cstdlib>

namespace clipmara {

EnvironmentLanguages::EnvironmentLanguages()
    : lookup([](const char* name) -> std::optional<std::string> {
          if (const char* value = std::getenv(name))
              return std::string(value);
          return std::nullopt;
      })
{ }

std::optional<std::string> EnvironmentLanguages::bcp47FromLocale(std::string_view locale)
{
    // Without a dot or at sign the search gives npos and substr keeps the whole name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return std::nullopt;
    std::string code(locale);
    for (char& c : code) {
        if (c == '_')
            c = '-';
    }
    return code;
}

std::vector<std::string> EnvironmentLanguages::preferredLanguages() const
{
    std::vector<std::string> languages;
    if (auto list = lookup("LANGUAGE"); list && !list->empty()) {
        std::string_view rest(*list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            // Empty elements yield no code, so "de::en" gives de and en.
            if (auto code = bcp47FromLocale(rest.substr(0, colon)))
                languages.push_back(std::move(*code));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        // A list such as "C" names no language and falls through to the locale variables.
        if (!languages.empty())
            return languages;
    }
    for (const char* name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = lookup(name); value && !value->empty()) {
            if (auto code = bcp47FromLocale(*value))
                languages.push_back(std::move(*code));
            // The first variable with a value decides, even if it names no language: LC_ALL=C with
            // LANG=de_DE gives an empty list.
            break;
        }
    }
    return languages;
}

}  // namespace clipmara
