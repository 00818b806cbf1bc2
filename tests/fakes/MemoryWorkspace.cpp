#include "fakes/MemoryWorkspace.h"

namespace clipmara {

void MemoryWorkspace::openLink(std::string_view link, Opened opened)
{
    links.emplace_back(link);
    if (opened)
        opened(accepts);
}

bool MemoryWorkspace::openEvent(std::string_view application, std::string_view icsText)
{
    events.push_back({std::string(application), std::string(icsText)});
    return accepts;
}

}  // namespace clipmara
