#include "base/Regex.h"
#include "base/Graphemes.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

// Arbitrary bytes through the ICU layer: matching, replacing and grapheme counting.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const clipmara::Regex pattern("([\\u4e00-\\u9fff])\\s+([\\u4e00-\\u9fff])|\\s{2,}");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pattern.allMatches(text);
    pattern.replaceAll(text, "$1$2");
    clipmara::Graphemes::prefix(text, 80);
    return 0;
}
