#pragma once

#include <malloc.h>

#include <cstddef>

namespace clipmara::LargeCopies {

inline constexpr std::size_t large = std::size_t{1} << 20;

// Called once a copy of `bytes` has been handled: the buffers of a large one are free by then, but
// the allocator keeps such memory for the next one, for good, unless asked to give it back.
inline void handled(std::size_t bytes)
{
    if (bytes >= large)
        ::malloc_trim(0);
}

}  // namespace clipmara::LargeCopies
