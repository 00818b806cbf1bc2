#pragma once

#include "detection/URL.h"

#include <string>
#include <string_view>

namespace clipmara {

// Host names compared as DNS compares them: ASCII letters folded, never by the process locale
// (under a Turkish locale tolower leaves "I" alone).
namespace HostName {

std::string asciiLowercase(std::string_view text);

// The host is the domain itself or a subdomain of it, letters compared without case.
bool isWithin(std::string_view host, std::string_view domain);

// The link's host is one of the configured code hosts or a subdomain of one.
bool isOnCodeHost(const URL& url);

}  // namespace HostName

}  // namespace clipmara
