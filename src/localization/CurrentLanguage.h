#pragma once

#include <string_view>

// The interface language every localized lookup reads: the one process-wide value, set by the
// language manager when it is made and whenever the choice changes.
namespace clipmara::CurrentLanguage {

struct Value {
    // "en", "zh-Hans", "ja", "fr" or "de".
    std::string_view code = "en";
    // Whether the system's first preferred language is a Chinese one.
    bool systemPrefersChinese = false;
};

const Value& get();
// Returns the value it replaces.
Value set(Value value);

inline std::string_view code()
{
    return get().code;
}
inline bool isChinese()
{
    return code() == "zh-Hans";
}
inline bool systemPrefersChinese()
{
    return get().systemPrefersChinese;
}

}  // namespace clipmara::CurrentLanguage
