#pragma once

#include <iosfwd>

namespace clipmara {

namespace StartUp {

// The banner that says Clipmara is ready, one flushed line at a time.
void writeBanner(std::ostream& output);

}  // namespace StartUp

}  // namespace clipmara
