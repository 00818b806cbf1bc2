#include "localization/LanguageManager.h"

#include "platform/linux/EnvironmentLanguages.h"
#include "localization/MemoryPreferences.h"

namespace clipmara {

namespace {

class NoRelaunch final : public Relauncher {
public:
    void relaunch() override {}
};

// Stand-ins until the application installs the real services.
LanguageManager::Services fallbackServices()
{
    static MemoryPreferences preferences;
    static const EnvironmentLanguages languages;
    static NoRelaunch relauncher;
    return {&preferences, &languages, &relauncher};
}

}  // namespace

LanguageManager::LanguageManager() : services(fallbackServices()) {}

LanguageManager& LanguageManager::shared()
{
    static LanguageManager instance;
    return instance;
}

LanguageManager::Services LanguageManager::useServices(Services replacement)
{
    const Services fallback = fallbackServices();
    if (!replacement.preferences)
        replacement.preferences = fallback.preferences;
    if (!replacement.systemLanguages)
        replacement.systemLanguages = fallback.systemLanguages;
    if (!replacement.relauncher)
        replacement.relauncher = fallback.relauncher;
    return std::exchange(shared().services, replacement);
}

Language LanguageManager::preferredLanguage() const
{
    const auto stored = services.preferences->string(preferredLanguageKey);
    return Language::fromRawValue(stored.value_or("auto")).value_or(Language::automatic);
}

void LanguageManager::setPreferredLanguage(Language language)
{
    services.preferences->setString(preferredLanguageKey, std::string(language.rawValue()));
    applyLanguage(language);
    token = Uuid::random();
    notifier.notify();
}

void LanguageManager::applyLanguage(Language language)
{
    if (language == Language::automatic)
        services.preferences->remove(platformLanguagesKey);
    else
        services.preferences->setStringList(platformLanguagesKey, {std::string(language.code())});
    services.preferences->synchronize();
}

bool LanguageManager::systemPrefersChinese()
{
    const auto languages = shared().services.systemLanguages->preferredLanguages();
    return !languages.empty() && languages.front().starts_with("zh");
}

std::string_view LanguageManager::currentLanguage()
{
    const auto stored = shared().services.preferences->string(preferredLanguageKey);
    if (stored) {
        const auto language = Language::fromRawValue(*stored);
        if (language && *language != Language::automatic)
            return language->code();
    }
    return systemPrefersChinese() ? "zh-Hans" : "en";
}

bool LanguageManager::isChinese()
{
    return currentLanguage() == "zh-Hans";
}

void LanguageManager::restart()
{
    services.relauncher->relaunch();
}

}  // namespace clipmara
