#include "ScopedLanguage.h"

namespace clipmara::testing {

ScopedLanguage::ScopedLanguage(std::optional<std::string> storedChoice, std::vector<std::string> system)
{
    if (storedChoice)
        preferences.setString(LanguageManager::preferredLanguageKey, *storedChoice);
    systemLanguages.languages = std::move(system);
    previous = LanguageManager::useServices({&preferences, &systemLanguages, &relauncher});
}

ScopedLanguage::~ScopedLanguage()
{
    LanguageManager::useServices(previous);
}

}  // namespace clipmara::testing
