#pragma once

#include <string>
#include <string_view>

namespace clipmara {

// The pieces of compact JSON the history file is made of, written straight into the output.
namespace JsonWriting {

// A string with JSON escaping; raw UTF-8 stays raw, each ill-formed sequence becomes U+FFFD.
void appendString(std::string& out, std::string_view text);

// The shortest form that reads back as the same double, with a fraction part (2.0, 1.5, 1e+300).
// The number must be finite.
void appendNumber(std::string& out, double value);

}  // namespace JsonWriting

}  // namespace clipmara
