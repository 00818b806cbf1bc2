#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// Word writes list items as paragraphs styled "mso-list:l0 level2 lfo1", their bullet or number
// in a span styled "mso-list:Ignore". This is what such paragraphs have shown so far: the lists
// made of them, the paragraph whose item has not begun, and its marker while it is read.
class WordLists {
public:
    // The list level a paragraph's style gives, or 0.
    static std::size_t levelOf(std::string_view style);
    static bool isMarkerStyle(std::string_view style);
    // "1." "a)" "iv." number items; "·", "o", "§" are bullets.
    static bool isNumberMarker(std::string_view marker);

    std::size_t depth = 0;  // lists made from Word's list paragraphs
    std::size_t itemLevel = 0;  // a Word list paragraph began, its item not yet
    std::optional<std::size_t> markerDepth;  // the inline depth of the open marker span
    std::string marker;  // its text
};

}  // namespace clipmara
