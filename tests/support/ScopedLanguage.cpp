#include "ScopedLanguage.h"

#include "ports/SettingKeys.h"

namespace clipmara::testing {

namespace {

MemoryPreferences storing(const std::optional<std::string>& choice)
{
    MemoryPreferences preferences;
    if (choice)
        preferences.setString(SettingKeys::preferredLanguage, *choice);
    return preferences;
}

FixedSystemLanguages listing(std::vector<std::string> languages)
{
    FixedSystemLanguages system;
    system.languages = std::move(languages);
    return system;
}

}  // namespace

// The members are made in order: the stored choice and the system list are there before the manager reads them.
ScopedLanguage::ScopedLanguage(const std::optional<std::string>& storedChoice, std::vector<std::string> system)
    : preferences(storing(storedChoice)),
      systemLanguages(listing(std::move(system)))
{ }

ScopedLanguage::~ScopedLanguage()
{
    CurrentLanguage::set(previous);
}

}  // namespace clipmara::testing
