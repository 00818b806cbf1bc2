#pragma once

#include <string>
#include <string_view>

namespace clipmara::HtmlFlavour {

// The HTML flavour's bytes as UTF-8. Browsers hand UTF-16 with a byte-order mark; UTF-8 comes with or
// without one. Bytes that are neither are read in the charset their <meta> names (when ICU knows
// it), else as Windows-1252, so an odd flavour still gives readable text, never invalid UTF-8.
std::string toUtf8(std::string_view bytes);

}  // namespace clipmara::HtmlFlavour
