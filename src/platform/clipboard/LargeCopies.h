#pragma once

#include <malloc.h>

#include <cstddef>

namespace clipmara::LargeCopies {

inline constexpr std::size_t large = std::size_t{1} << 20;

// Called first thing in the process: blocks from the size of a large copy on are mapped on their own
// and unmapped when freed. Left to itself, the allocator raises that bound after freeing one such
// block, and then keeps up to twice as much free memory at the top of each thread's arena, where
// malloc_trim does not reach it.
inline void mapLargeBlocksApart()
{
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(large));
}

// Called once a copy of `bytes` has been handled: the buffers of a large one are free by then, but
// the allocator keeps such memory for the next one, for good, unless asked to give it back.
inline void handled(std::size_t bytes)
{
    if (bytes >= large)
        ::malloc_trim(0);
}

}  // namespace clipmara::LargeCopies
