#include "detectors/DetectionLocale.h"

#include <unicode/locid.h>

#include <array>
#include <cstdlib>

namespace clipmara {

DetectionLocale DetectionLocale::named(std::string_view name)
{
    // "de_DE.UTF-8@euro": the codeset and the modifier say nothing about the place.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return {};
    std::string id(name);
    for (char& c : id) {
        if (c == '-')
            c = '_';
    }
    icu::Locale locale = icu::Locale::createCanonical(id.c_str());
    if (locale.isBogus() || std::string_view(locale.getLanguage()).empty())
        return {};
    if (std::string_view(locale.getCountry()).empty()) {
        icu::Locale likely = locale;
        UErrorCode status = U_ZERO_ERROR;
        likely.addLikelySubtags(status);
        if (U_SUCCESS(status) && !std::string_view(likely.getCountry()).empty()) {
            // "zh-Hans" becomes zh_Hans_CN, whose formats are those of zh_CN.
            const std::string region = likely.getCountry();
            locale = icu::Locale(locale.getLanguage(), region.c_str(), locale.getVariant());
        }
    }
    return {locale.getName(), locale.getCountry()};
}

DetectionLocale DetectionLocale::fromEnvironment(const Lookup& lookup, std::string_view interfaceLanguage)
{
    for (const char* category : std::array{"LC_ALL", "LC_TIME", "LANG"}) {
        const auto value = lookup(category);
        if (!value || value->empty())
            continue;
        DetectionLocale system = named(*value);
        if (!system.region.empty())
            return system;
        break;  // the category in force names no place ("C.UTF-8")
    }
    return named(interfaceLanguage);
}

DetectionLocale DetectionLocale::fromEnvironment(std::string_view interfaceLanguage)
{
    return fromEnvironment(
        [](const char* name) -> std::optional<std::string> {
            if (const char* value = std::getenv(name))
                return std::string(value);
            return std::nullopt;
        },
        interfaceLanguage);
}

}  // namespace clipmara
