#include "detection/ServiceSettings.h"

#include "detection/HostName.h"
#include "ports/Preferences.h"
#include "ports/SettingKeys.h"

#include <algorithm>

namespace clipmara {

namespace {

ServiceSettings& currentSettings()
{
    static ServiceSettings settings;
    return settings;
}

}  // namespace

ServiceSettings ServiceSettings::load(const Preferences& preferences)
{
    ServiceSettings settings;
    if (auto hosts = preferences.stringList(SettingKeys::codeHosts)) {
        // Empty names go first, so a list of nothing but empty names counts as empty and the
        // default hosts stay.
        std::erase(*hosts, std::string());
        for (auto& host : *hosts)
            host = HostName::asciiLowercase(host);
        if (!hosts->empty())
            settings.codeHosts = std::move(*hosts);
    }
    if (auto base = preferences.string(SettingKeys::mapBaseURL); base && !base->empty())
        settings.mapBaseURL = std::move(*base);
    return settings;
}

const ServiceSettings& ServiceSettings::current()
{
    return currentSettings();
}
void ServiceSettings::setCurrent(ServiceSettings settings)
{
    currentSettings() = std::move(settings);
}

}  // namespace clipmara
