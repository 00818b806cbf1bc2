/*
 * Records each request even when accepts is false, and answers at once with that flag.
 */
#include "fakes/MemoryWorkspace.h"

namespace clipmara {

void MemoryWorkspace::openLink(std::string_view link, Opened opened)
{
    links.emplace_back(link);
    if (opened)
        opened(accepts);
}

bool MemoryWorkspace::openApplication(std::string_view application)
{
    applications.emplace_back(application);
    return accepts;
}

}  // namespace clipmara
