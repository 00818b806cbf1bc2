/*
 * One array, indexed by the enum's value, serves both directions, so writing and parsing a mode
 * always agree; its order must follow the enum.
 */
#include "base/PasteMode.h"

namespace clipmara::PasteModes {

namespace {

constexpr std::array<std::string_view, 3> rawValues{"disabled", "plainText", "cuewise"};

}  // namespace

std::string_view rawValue(PasteMode mode)
{
    return rawValues[static_cast<std::size_t>(mode)];
}

std::optional<PasteMode> fromRawValue(std::string_view raw)
{
    for (const PasteMode mode : allCases)
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

}  // namespace clipmara::PasteModes
