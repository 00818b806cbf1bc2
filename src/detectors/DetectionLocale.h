#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The conventions of the user's place that recognition depends on: how dates are written (day or
// month first, month names) and which country a phone number without a country code belongs to.
struct DetectionLocale {
    // An ICU locale id ("de_DE", "en_US"); empty for none known.
    std::string locale;
    // An ISO 3166 country code ("DE"); empty for none known, when only international numbers are read.
    std::string region;

    // From a POSIX or BCP 47 name: "de_DE.UTF-8", "de-DE", or "de" with its likely region (DE).
    // "", "C" and "POSIX" name no place and give none.
    static DetectionLocale named(std::string_view name);

    using Lookup = std::function<std::optional<std::string>(const char* name)>;
    // The first of LC_ALL, LC_TIME and LANG that is set (the categories that shape written dates),
    // as `named` reads it; where that names no region, the interface language's likely one.
    static DetectionLocale fromEnvironment(const Lookup& lookup, std::string_view interfaceLanguage);
    // The same over the process environment.
    static DetectionLocale fromEnvironment(std::string_view interfaceLanguage);

    friend bool operator==(const DetectionLocale&, const DetectionLocale&) = default;
};

}  // namespace clipmara
