#pragma once

#include <malloc.h>

#include <cstddef>

namespace clipmara::LargeCopies {

inline constexpr std::size_t large = std::size_t{1} << 20;

// From this size on, blocks are mapped on their own and unmapped when freed; free memory beyond it at
// the top of an arena goes back at once. Smaller, the history file's buffer would be mapped and
// faulted in anew at every save.
inline constexpr std::size_t mappedApart = std::size_t{4} << 20;

// Called first thing in the process. Left to itself, the allocator raises both bounds after freeing
// one large block, and then keeps up to 64 MB free at the top of each thread's arena, where
// malloc_trim does not reach it.
inline void mapLargeBlocksApart()
{
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(mappedApart));
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(mappedApart));
}

// Called once a copy of `bytes` has been handled: the buffers of a large one are free by then, but
// the allocator keeps such memory for the next one, for good, unless asked to give it back.
inline void handled(std::size_t bytes)
{
    if (bytes >= large)
        ::malloc_trim(0);
}

}  // namespace clipmara::LargeCopies
