#include "localization/LanguageManager.h"

#include "localization/CurrentLanguage.h"
#include "ports/SettingKeys.h"

namespace clipmara {

LanguageManager::LanguageManager(Services services) : services(services)
{
    publish();
}

Language LanguageManager::preferredLanguage() const
{
    const auto stored = services.preferences.string(SettingKeys::preferredLanguage);
    return Language::fromRawValue(stored.value_or(std::string(SettingKeys::preferredLanguageDefault)))
        .value_or(Language::automatic);
}

void LanguageManager::setPreferredLanguage(Language language)
{
    services.preferences.setString(SettingKeys::preferredLanguage, std::string(language.rawValue()));
    applyLanguage(language);
    // Has to follow the store, since publish() reads the choice back from the preferences.
    // Listeners are told last, so they find the new language and token in place.
    publish();
    token = Uuid::random();
    notifier.notify();
}

void LanguageManager::applyLanguage(Language language)
{
    if (language == Language::automatic)
        services.preferences.remove(SettingKeys::platformLanguages);
    else
        services.preferences.setStringList(SettingKeys::platformLanguages, {std::string(language.code())});
    services.preferences.synchronize();
}

// A stored value that is no raw value follows the system, which only ever gives Chinese or English.
void LanguageManager::publish()
{
    const auto languages = services.systemLanguages.preferredLanguages();
    const bool systemPrefersChinese = !languages.empty() && languages.front().starts_with("zh");
    const LanguageCode language = preferredLanguage().languageCode().value_or(
        systemPrefersChinese ? LanguageCode::chinese : LanguageCode::english);
    CurrentLanguage::set({language, systemPrefersChinese});
}

void LanguageManager::restart()
{
    services.relauncher.relaunch();
}

}  // namespace clipmara
