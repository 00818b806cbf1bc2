#pragma once

#include <string_view>

namespace clipmara {

// The Public Suffix List (libpsl, with the list the system keeps up to date).
namespace PublicSuffix {

// Whether the host is a name that someone can register under a suffix the list names: "example.com",
// "docs.example.co.uk", "name.github.io"; not "file.txt" (no such suffix), "co.uk" (a suffix
// itself) or "localhost". ASCII names only, letters compared without case.
bool isRegistrableName(std::string_view host);

}  // namespace PublicSuffix

}  // namespace clipmara
