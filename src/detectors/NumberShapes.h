#pragma once

#include <string_view>

namespace clipmara {

// How people write numbers that are not sums, so the math detector can leave them alone.
namespace NumberShapes {

// Digit groups joined only by "-", "." or spaces, read as a number someone wrote down (a phone
// number, an ISBN, an order or part number) rather than a sum: it starts with "+", has a bracketed
// group ("(415) 555-2671"), has a group of several digits that starts with a zero ("010-12345678"),
// or has three or more groups with at least seven digits in all and no decimal number (one "."
// makes a decimal; more points join groups).
bool isWrittenIdentifier(std::string_view text);

// Three digit groups joined by one and the same "/", "." or "-", the way dates are written in one
// order or another: a four-digit year first ("2026/04/03") or last ("03/04/2026", "03.04.2026"),
// or a two-digit year last after slashes ("3/4/26") or after a padded day and month with points
// ("03.04.26"). Day and month have one or two digits; their values are not looked at.
bool isWrittenDate(std::string_view text);

// Whether every comma groups thousands: it follows the whole part of a number and is followed by
// exactly three digits ("1,200", "12,345,678"). A decimal comma ("1,5") or a list comma is not.
bool commasGroupThousands(std::string_view text);

}  // namespace NumberShapes

}  // namespace clipmara
