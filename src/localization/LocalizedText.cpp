/*
 * Picks the form of a text that fits the published language code, and searches keyed tables from
 * the top, so the first matching row wins.
 */
#include "localization/LocalizedText.h"

#include "localization/CurrentLanguage.h"

namespace clipmara {

std::string_view LocalizedText::current() const
{
    const std::string_view code = CurrentLanguage::code();
    if (code == "zh-Hans")
        return chinese;
    if (code == "ja")
        return japanese;
    if (code == "fr")
        return french;
    if (code == "de")
        return german;
    return english;
}

std::string lookup(std::span<const KeyedText> table, std::string_view key)
{
    for (const auto& row : table) {
        if (row.key == key)
            return std::string(row.text.current());
    }
    return std::string(key);
}

std::string relabel(std::span<const KeyedText> table, std::string_view text)
{
    for (const auto& row : table) {
        const LocalizedText& forms = row.text;
        // All five forms are compared because the text may have been made before a language
        // change: "Aide" in a row with "Help" and "Hilfe" becomes "Hilfe" once German is current.
        for (const std::string_view form : {forms.english, forms.chinese, forms.japanese, forms.french, forms.german})
            if (form == text)
                return std::string(forms.current());
    }
    return std::string(text);
}

}  // namespace clipmara
