#pragma once

#include "localization/LanguageCode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The interface-language choice; `automatic` stands for the stored "auto" (a C++ keyword).
class Language {
public:
    enum Case : std::uint8_t { automatic, english, chinese, japanese, french, german };

    // A case converts to and from its enum, so a switch and a comparison read as they do on the enum.
    // NOLINTBEGIN(google-explicit-constructor)
    constexpr Language(Case value) : value(value) { }
    constexpr operator Case() const { return value; }
    // NOLINTEND(google-explicit-constructor)

    static const std::array<Language, 6>& allCases();
    // Exact, case-sensitive match of a stored raw value.
    static std::optional<Language> fromRawValue(std::string_view raw);

    std::string_view rawValue() const;
    std::string displayName() const;
    // The language chosen; nothing for `automatic`.
    std::optional<LanguageCode> languageCode() const;
    // The code written to the platform's language list; empty for `automatic`.
    std::string_view code() const;

private:
    Case value;
};

}  // namespace clipmara
