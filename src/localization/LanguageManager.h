#pragma once

#include "base/ChangeNotifier.h"
#include "base/Uuid.h"
#include "localization/Language.h"
#include "ports/Preferences.h"
#include "ports/Relauncher.h"
#include "ports/SystemLanguages.h"

#include <string_view>

namespace clipmara {

// Owns the interface-language choice. The choice lives in the preferences store; the manager
// publishes the language it resolves to as the current one, when it is made and at every change, so
// a change shows at the very next lookup.
class LanguageManager {
public:
    // The services the manager reads; all outlive it.
    struct Services {
        Preferences& preferences;
        const SystemLanguages& systemLanguages;
        Relauncher& relauncher;
    };

    explicit LanguageManager(Services services);
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    Language preferredLanguage() const;
    // Stores the choice, applies it to the platform language list and renews refreshToken.
    void setPreferredLanguage(Language language);

    const Uuid& refreshToken() const { return token; }
    ChangeNotifier& changes() { return notifier; }

    void restart();

private:
    void applyLanguage(Language language);
    void publish();

    Services services;
    Uuid token = Uuid::random();
    ChangeNotifier notifier;
};

}  // namespace clipmara
