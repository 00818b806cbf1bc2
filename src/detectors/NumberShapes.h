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

// Whether every comma groups thousands: it follows the whole part of a number and is followed by
// exactly three digits ("1,200", "12,345,678"). A decimal comma ("1,5") or a list comma is not.
bool commasGroupThousands(std::string_view text);

}  // namespace NumberShapes

}  // namespace clipmara
