/*
 * Records the links and applications asked for, in call order, and starts nothing.
 */
#include "platform/MemoryWorkspace.h"

namespace clipmara {

void MemoryWorkspace::openLink(std::string_view link) { links.emplace_back(link); }
void MemoryWorkspace::openApplication(std::string_view application) { applications.emplace_back(application); }

}  // namespace clipmara
