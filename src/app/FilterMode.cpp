#include "app/FilterMode.h"

#include <tuple>

namespace clipmara {

namespace {

// Indexed by FilterMode::Case.
constexpr std::array<std::string_view, FilterModes::allCases.size()> rawValues{
    "all", "intentFulfilled", "detectedOnly", "unrecognized", "plainText", "pinned"};

}  // namespace

const std::array<FilterMode, FilterModes::allCases.size()>& FilterMode::allCases()
{
    static constexpr auto cases = std::apply(
        [](auto... each) { return std::array<FilterMode, sizeof...(each)>{each...}; }, FilterModes::allCases);
    return cases;
}

std::optional<FilterMode> FilterMode::fromRawValue(std::string_view raw)
{
    for (const FilterMode mode : allCases()) {
        if (mode.rawValue() == raw)
            return mode;
    }
    return std::nullopt;
}

std::string_view FilterMode::rawValue() const
{
    // The case's number is the index, so a new case needs its name at the same position and an
    // entry in allCases.
    return rawValues[value];
}

}  // namespace clipmara
