#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace clipmara {

// A language the interface is written in: the column every localized text is picked from.
enum class LanguageCode : std::uint8_t { english, chinese, japanese, french, german };

namespace LanguageCodes {

inline constexpr std::array<LanguageCode, 5> allCases{
    LanguageCode::english, LanguageCode::chinese, LanguageCode::japanese, LanguageCode::french, LanguageCode::german};

// "en", "zh-Hans", "ja", "fr" or "de": the code of the platform's language list.
std::string_view code(LanguageCode language);
// Exactly one of the five codes, case-sensitive; nothing for any other.
std::optional<LanguageCode> fromCode(std::string_view code);

}  // namespace LanguageCodes

}  // namespace clipmara
