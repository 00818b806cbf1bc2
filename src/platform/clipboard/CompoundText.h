#pragma once

#include <optional>
#include <string>
#include <string_view>

// X11's COMPOUND_TEXT (ISO 2022 with the designations Xlib and the older toolkits emit): ASCII and
// the right half of Latin-1 until an escape sequence designates another set; the ISO 8859 right
// halves, JIS X 0201, JIS X 0208, GB 2312 and KS C 5601 in either half; UTF-8 and named extended
// segments. Written here because no library on the desktop decodes it without an Xlib display.
namespace clipmara::CompoundText {

// The text as UTF-8; nothing when any part of it cannot be decoded faithfully (an unknown set, a
// byte its set lacks, a cut escape sequence).
std::optional<std::string> toUtf8(std::string_view bytes);

}  // namespace clipmara::CompoundText
