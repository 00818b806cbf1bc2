#pragma once

#include <array>
#include <cstdint>

namespace clipmara::FilterModes {

// The history window's filter chips, in chip order: the cases of FilterMode, kept here so that the
// text tables below the history window's model can be indexed by them.
enum Case : std::uint8_t { all, intentFulfilled, detectedOnly, unrecognized, plainText, pinned };

inline constexpr std::array allCases{all, intentFulfilled, detectedOnly, unrecognized, plainText, pinned};

}  // namespace clipmara::FilterModes
