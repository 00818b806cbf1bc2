#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

// A parsed link (RFC 3986 URI reference).
//
// Copied text is not always strictly RFC 3986. The rule here: a text holding white space or control
// characters is no link at all (a sentence, or a line break that would end up inside the link);
// any other character RFC 3986 does not allow (non-ASCII, "<", "|", a "%" without two hex digits …)
// is percent-encoded as UTF-8 before parsing, as browsers do with what is typed into the address bar.
class URL {
public:
    // Nothing for an empty text or a text that is no URI reference. A text without a scheme
    // parses as a relative reference.
    static std::optional<URL> parse(std::string_view text);

    // The link as parsed (after the encoding above).
    const std::string& absoluteString() const { return text; }
    // As written, not lower-cased; nothing for a relative reference.
    const std::optional<std::string>& scheme() const { return schemePart; }
    // Without user information or port; nothing when there is no authority or it names no host.
    const std::optional<std::string>& host() const { return hostPart; }
    // Whether the host is an IPv4 or IPv6 address rather than a name.
    bool hostIsAddress() const { return addressHost; }
    // Whether the authority names a port (":8080").
    bool hasPort() const { return withPort; }
    // Percent-decoded, without query or fragment.
    const std::string& path() const { return pathPart; }
    // The path's pieces between "/", empty ones dropped ("/a//b/" gives a, b).
    std::vector<std::string_view> pathSegments() const;

private:
    std::string text;
    std::optional<std::string> schemePart;
    std::optional<std::string> hostPart;
    bool addressHost = false;
    bool withPort = false;
    std::string pathPart;
};

}  // namespace clipmara
