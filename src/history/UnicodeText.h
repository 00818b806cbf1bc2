#pragma once

#include <string>
#include <string_view>

namespace clipmara {

// How the history compares texts: canonically equivalent strings are equal, case is folded with the
// full Unicode lower-case mapping of the root locale. Ill-formed UTF-8 passes through unchanged.
namespace UnicodeText {

// The canonically composed (NFC) form.
std::string composed(std::string_view text);

// Lower-cased, then composed: the form in which search texts are compared.
std::string searchForm(std::string_view text);

// Without leading and trailing white space and line breaks (Zs, Zl, Zp, U+0009 to U+000D, U+0085).
std::string_view trimmed(std::string_view text);

bool canonicallyEqual(std::string_view a, std::string_view b);

// Orders by the Unicode scalar values of the composed forms.
bool canonicallyLess(std::string_view a, std::string_view b);

}  // namespace UnicodeText

}  // namespace clipmara
