#include "localization/Language.h"

#include "localization/CurrentLanguage.h"

namespace clipmara {

namespace {

struct LanguageRow {
    Language::Case language;
    std::string_view rawValue;
    std::string_view displayName;
    std::optional<LanguageCode> code;
};

constexpr std::array<LanguageRow, 6> rows{{
    {Language::automatic, "auto", "Auto", std::nullopt},
    {Language::english, "english", "English", LanguageCode::english},
    {Language::chinese, "chinese", "中文", LanguageCode::chinese},
    {Language::japanese, "japanese", "日本語", LanguageCode::japanese},
    {Language::french, "french", "Français", LanguageCode::french},
    {Language::german, "german", "Deutsch", LanguageCode::german},
}};

}  // namespace

const std::array<Language, 6>& Language::allCases()
{
    static const std::array<Language, 6> cases{automatic, english, chinese, japanese, french, german};
    return cases;
}

std::optional<Language> Language::fromRawValue(std::string_view raw)
{
    for (const auto& row : rows) {
        if (row.rawValue == raw)
            return Language(row.language);
    }
    return std::nullopt;
}

std::string_view Language::rawValue() const
{
    return rows[value].rawValue;
}
std::optional<LanguageCode> Language::languageCode() const
{
    return rows[value].code;
}
std::string_view Language::code() const
{
    const auto language = languageCode();
    return language ? LanguageCodes::code(*language) : std::string_view();
}

std::string Language::displayName() const
{
    // Only the automatic choice depends on the system here; otherwise the name comes from the
    // table.
    if (value == automatic && CurrentLanguage::systemPrefersChinese())
        return "自动 (中文)";
    return std::string(rows[value].displayName);
}

}  // namespace clipmara
