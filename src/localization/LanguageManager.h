#pragma once

#include "localization/Language.h"
#include "base/ChangeNotifier.h"
#include "ports/Preferences.h"
#include "ports/Relauncher.h"
#include "ports/SystemLanguages.h"
#include "base/Uuid.h"

#include <string_view>

namespace clipmara {

// Owns the interface-language choice. The choice lives in the preferences store and is read again
// on every lookup, so a change shows at the very next lookup.
class LanguageManager {
public:
    // The services the shared instance reads; the application installs the real ones at start.
    struct Services {
        Preferences* preferences = nullptr;
        const SystemLanguages* systemLanguages = nullptr;
        Relauncher* relauncher = nullptr;
    };

    static LanguageManager& shared();
    // Rebinds the shared instance; returns what it used before. Null members keep in-memory stand-ins.
    static Services useServices(Services services);

    Language preferredLanguage() const;
    // Stores the choice, applies it to the platform language list and renews refreshToken.
    void setPreferredLanguage(Language language);

    // "en", "zh-Hans", "ja", "fr" or "de".
    static std::string_view currentLanguage();
    static bool isChinese();
    // Whether the system's first preferred language is a Chinese one.
    static bool systemPrefersChinese();

    const Uuid& refreshToken() const { return token; }
    ChangeNotifier& changes() { return notifier; }

    void restart();

    static constexpr std::string_view preferredLanguageKey = "preferredLanguage";
    static constexpr std::string_view platformLanguagesKey = "AppleLanguages";

private:
    LanguageManager();
    void applyLanguage(Language language);

    Services services;
    Uuid token = Uuid::random();
    ChangeNotifier notifier;
};

}  // namespace clipmara
