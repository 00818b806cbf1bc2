#pragma once

#include "ports/SettingKeys.h"

#include <string>
#include <vector>

namespace clipmara {

class Preferences;

// The outside services that links are built for. Defaults are public services; a user may name
// others in the preferences store ("codeHosts": a list of host names, "mapBaseURL": a text).
struct ServiceSettings {
    // Lower-case host names of code-hosting services, tried in this order.
    std::vector<std::string> codeHosts{SettingKeys::codeHostsDefault.begin(), SettingKeys::codeHostsDefault.end()};
    // A map service that understands the ll and q query parameters.
    std::string mapBaseURL{SettingKeys::mapBaseURLDefault};

    static ServiceSettings load(const Preferences& preferences);

    // What the running application uses; the defaults until setCurrent is called at start.
    static const ServiceSettings& current();
    static void setCurrent(ServiceSettings settings);
};

}  // namespace clipmara
