#include "detectors/URLDetector.h"

#include "detection/HostName.h"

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

}  // namespace

std::optional<DetectedContent> URLDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    if (auto url = URL::parse(text)) {
        const auto& host = url->host();
        // The dot requirement turns away hosts such as "localhost".
        if (url->scheme() && isWebScheme(*url->scheme()) && host && host->find('.') != std::string::npos)
            return DetectedContent::url(std::move(*url));
    }
    if (text.starts_with("www.")) {
        if (auto url = URL::parse("https://" + std::string(text)))
            return DetectedContent::url(std::move(*url));
    }
    return std::nullopt;
}

}  // namespace clipmara
