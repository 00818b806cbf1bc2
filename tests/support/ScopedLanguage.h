#pragma once

#include "fakes/MemoryPreferences.h"
#include "localization/CurrentLanguage.h"
#include "localization/LanguageManager.h"

#include <string>
#include <vector>

namespace clipmara::testing {

class FixedSystemLanguages final : public SystemLanguages {
public:
    std::vector<std::string> languages;
    std::vector<std::string> preferredLanguages() const override { return languages; }
};

class RecordingRelauncher final : public Relauncher {
public:
    int relaunches = 0;
    void relaunch() override { ++relaunches; }
};

// A language manager on in-memory services for the life of a test, with a stored choice (a raw
// value, or nothing) and a system language list; the current language it set is restored after.
class ScopedLanguage {
public:
    explicit ScopedLanguage(
        const std::optional<std::string>& storedChoice = std::nullopt, std::vector<std::string> system = {"en-US"});
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    MemoryPreferences preferences;
    FixedSystemLanguages systemLanguages;
    RecordingRelauncher relauncher;

private:
    CurrentLanguage::Value previous = CurrentLanguage::get();

public:
    LanguageManager manager{{preferences, systemLanguages, relauncher}};
};

}  // namespace clipmara::testing
