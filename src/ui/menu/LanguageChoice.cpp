/*
 * Turns a raw value into a language and stores it only if it differs, so choosing the current
 * language again returns false.
 */
#include "ui/menu/LanguageChoice.h"

#include "localization/LanguageManager.h"

namespace clipmara::LanguageChoice {

bool choose(std::string_view rawValue)
{
    const Language language = Language::fromRawValue(rawValue).value_or(Language::automatic);
    LanguageManager& manager = LanguageManager::shared();
    if (language == manager.preferredLanguage())
        return false;
    manager.setPreferredLanguage(language);
    return true;
}

}  // namespace clipmara::LanguageChoice
