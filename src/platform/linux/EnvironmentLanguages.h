#pragma once

#include "ports/SystemLanguages.h"

#include <functional>
#include <optional>
#include <string_view>

namespace clipmara {

// The Linux convention: LANGUAGE (a colon list), else the first set of LC_ALL, LC_MESSAGES, LANG.
// "C" and "POSIX" name no language.
class EnvironmentLanguages final : public SystemLanguages {
public:
    using Lookup = std::function<std::optional<std::string>(const char* name)>;

    EnvironmentLanguages();  // reads the process environment
    explicit EnvironmentLanguages(Lookup lookup) : lookup(std::move(lookup)) { }

    std::vector<std::string> preferredLanguages() const override;

    // "zh_TW.UTF-8" → "zh-TW", "de_DE@euro" → "de-DE"; nothing for "", "C", "POSIX".
    static std::optional<std::string> bcp47FromLocale(std::string_view locale);

private:
    Lookup lookup;
};

}  // namespace clipmara
