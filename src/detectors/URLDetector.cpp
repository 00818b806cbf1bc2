#include "detectors/URLDetector.h"

#include "detection/HostName.h"
#include "detectors/LinkText.h"
#include "detectors/PublicSuffix.h"

#include <algorithm>
#include <array>

namespace clipmara {

namespace {

constexpr std::array<std::string_view, 2> webSchemes{"http", "https"};

bool isWebScheme(std::string scheme)
{
    // Lowercasing first lets "HTTP" match the table.
    scheme = HostName::asciiLowercase(scheme);
    return std::find(webSchemes.begin(), webSchemes.end(), scheme) != webSchemes.end();
}

// A dotted name, or a local server reached by its port: the machine itself or an address.
bool isWebHost(const URL& url)
{
    const auto& host = url.host();
    if (!host)
        return false;
    if (host->find('.') != std::string::npos)
        return true;
    return url.hasPort() && (url.hostIsAddress() || HostName::asciiLowercase(*host) == "localhost");
}

// "example.com/pricing": a registrable name, a slash and more, read as https.
std::optional<URL> bareDomainLink(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size())
        return std::nullopt;
    if (!PublicSuffix::isRegistrableName(text.substr(0, slash)))
        return std::nullopt;
    return URL::parse("https://" + std::string(text));
}

std::optional<DetectedContent> webLink(std::string_view text)
{
    if (auto url = URL::parse(text)) {
        if (url->scheme() && isWebScheme(*url->scheme()) && isWebHost(*url))
            return DetectedContent::url(std::move(*url));
    }
    if (text.starts_with("www.")) {
        if (auto url = URL::parse("https://" + std::string(text)))
            return DetectedContent::url(std::move(*url));
    }
    if (auto url = bareDomainLink(text))
        return DetectedContent::url(std::move(*url));
    return std::nullopt;
}

}  // namespace

std::optional<DetectedContent> URLDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    if (auto link = webLink(text))
        return link;
    // Tried second, so that a link whose own last character is a bracket keeps it.
    if (const auto inner = LinkText::unwrapped(text))
        return webLink(*inner);
    return std::nullopt;
}

}  // namespace clipmara
