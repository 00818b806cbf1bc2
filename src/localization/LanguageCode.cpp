#include "localization/LanguageCode.h"

namespace clipmara::LanguageCodes {

namespace {

// Indexed by LanguageCode.
constexpr std::array<std::string_view, allCases.size()> codes{"en", "zh-Hans", "ja", "fr", "de"};

}  // namespace

std::string_view code(LanguageCode language)
{
    return codes[static_cast<std::size_t>(language)];
}

std::optional<LanguageCode> fromCode(std::string_view code)
{
    for (const LanguageCode language : allCases)
        if (codes[static_cast<std::size_t>(language)] == code)
            return language;
    return std::nullopt;
}

}  // namespace clipmara::LanguageCodes
