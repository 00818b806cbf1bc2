#include "detection/URL.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include <algorithm>

namespace clipmara {

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool allowedInURI(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // "%" is not in the list, so one that starts no valid escape gets encoded itself.
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

// Nothing when the text holds white space or control characters.
std::optional<std::string> encodeDisallowed(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Rejected before anything is allocated: most long copies are prose.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    std::string encoded;
    encoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up give indexes 0 to 15 into the digits below.
        const auto c = static_cast<unsigned char>(text[i]);
        // Existing escapes are kept and not encoded twice: "%41" stays, while "%4" becomes "%254".
        // The two digits are copied by the next turns of the loop.
        if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            encoded.push_back('%');
        } else if (allowedInURI(c)) {
            encoded.push_back(static_cast<char>(c));
        } else {
            // The UTF-8 bytes C3 A9 of "é" become "%C3%A9".
            encoded.push_back('%');
            encoded.push_back(digits[c >> 4]);
            encoded.push_back(digits[c & 0x0F]);
        }
    }
    return encoded;
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto encoded = encodeDisallowed(text);
    if (!encoded)
        return std::nullopt;
    auto parsed = boost::urls::parse_uri_reference(*encoded);
    if (!parsed)
        return std::nullopt;
    const boost::urls::url_view& view = *parsed;

    URL url;
    url.text = std::move(*encoded);
    if (view.has_scheme())
        url.schemePart = std::string(view.scheme());
    if (view.has_authority()) {
        std::string host =
            view.host_type() == boost::urls::host_type::ipv6 ? std::string(view.host_address()) : view.host();
        if (!host.empty())
            url.hostPart = std::move(host);
        url.addressHost =
            view.host_type() == boost::urls::host_type::ipv4 || view.host_type() == boost::urls::host_type::ipv6;
        url.withPort = view.has_port() && !view.port().empty();
    }
    url.pathPart = view.path();
    return url;
}

std::vector<std::string_view> URL::pathSegments() const
{
    // The pieces are views into pathPart and hold only while this URL lives unchanged.
    std::vector<std::string_view> segments;
    const std::string_view path = pathPart;
    std::size_t at = 0;
    while (at < path.size()) {
        // Without a further slash, find gives npos; limiting it to the path's length lets the last
        // piece be taken and ends the loop.
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at)
            segments.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return segments;
}

}  // namespace clipmara
