#pragma once

#include "localization/LanguageCode.h"

#include <string_view>

// The interface language every localized lookup reads: the one process-wide value, set by the
// language manager when it is made and whenever the choice changes.
namespace clipmara::CurrentLanguage {

struct Value {
    LanguageCode language = LanguageCode::english;
    // Whether the system's first preferred language is a Chinese one.
    bool systemPrefersChinese = false;
};

const Value& get();
// Returns the value it replaces.
Value set(Value value);

inline LanguageCode language()
{
    return get().language;
}
// "en", "zh-Hans", "ja", "fr" or "de".
inline std::string_view code()
{
    return LanguageCodes::code(language());
}
inline bool isChinese()
{
    return language() == LanguageCode::chinese;
}
inline bool systemPrefersChinese()
{
    return get().systemPrefersChinese;
}

}  // namespace clipmara::CurrentLanguage
