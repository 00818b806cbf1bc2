#include "detection/HostName.h"

#include "detection/ServiceSettings.h"

#include <algorithm>

namespace clipmara::HostName {

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string asciiLowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
    return lower;
}

bool isWithin(std::string_view host, std::string_view domain)
{
    if (domain.empty())
        return false;
    const std::string lowerHost = asciiLowercase(host);
    const std::string lowerDomain = asciiLowercase(domain);
    if (lowerHost == lowerDomain)
        return true;
    return lowerHost.size() > lowerDomain.size() && lowerHost.ends_with(lowerDomain) &&
        lowerHost[lowerHost.size() - lowerDomain.size() - 1] == '.';
}

bool isOnCodeHost(const URL& url)
{
    if (!url.host())
        return false;
    const auto& codeHosts = ServiceSettings::current().codeHosts;
    return std::any_of(codeHosts.begin(), codeHosts.end(),
        [&](const std::string& codeHost) { return isWithin(*url.host(), codeHost); });
}

}  // namespace clipmara::HostName
