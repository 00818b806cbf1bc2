#include "localization/Language.h"

#include "localization/CurrentLanguage.h"

namespace clipmara {

namespace {

struct LanguageRow {
    Language::Case language;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view code;
};

constexpr std::array<LanguageRow, 6> rows{{
    {Language::automatic, "auto", "Auto", ""},
    {Language::english, "english", "English", "en"},
    {Language::chinese, "chinese", "中文", "zh-Hans"},
    {Language::japanese, "japanese", "日本語", "ja"},
    {Language::french, "french", "Français", "fr"},
    {Language::german, "german", "Deutsch", "de"},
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
std::string_view Language::code() const
{
    return rows[value].code;
}

std::string Language::displayName() const
{
    if (value == automatic && CurrentLanguage::systemPrefersChinese())
        return "自动 (中文)";
    return std::string(rows[value].displayName);
}

}  // namespace clipmara
