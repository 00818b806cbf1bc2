#pragma once

#include <unicode/brkiter.h>

#include <cstddef>
#include <limits>
#include <string_view>

namespace clipmara {

// User-perceived characters (extended grapheme clusters) of UTF-8 text, as ICU counts them.
namespace Graphemes {

// The number of characters, counting no further than `limit` (so a huge text costs no more than the limit).
std::size_t count(std::string_view text, std::size_t limit = std::numeric_limits<std::size_t>::max());

// The first n characters; the whole text when it has fewer.
std::string_view prefix(std::string_view text, std::size_t n);

// ICU's character break iterator of the calling thread (built once a thread; its rules cost a
// megabyte resident); null when ICU cannot make one.
icu::BreakIterator* characterIterator();

}  // namespace Graphemes

}  // namespace clipmara
