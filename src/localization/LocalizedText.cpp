#include "localization/LocalizedText.h"

#include "localization/CurrentLanguage.h"

namespace clipmara {

std::string_view LocalizedText::current() const
{
    switch (CurrentLanguage::language()) {
    case LanguageCode::english:
        return english;
    case LanguageCode::chinese:
        return chinese;
    case LanguageCode::japanese:
        return japanese;
    case LanguageCode::french:
        return french;
    case LanguageCode::german:
        return german;
    }
    return english;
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
