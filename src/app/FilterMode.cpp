#include "app/FilterMode.h"

namespace clipmara {

namespace {

// Indexed by FilterMode::Case.
constexpr std::array<std::string_view, 5> rawValues{
    "all", "intentFulfilled", "detectedOnly", "unrecognized", "plainText"};

}  // namespace

const std::array<FilterMode, 5>& FilterMode::allCases()
{
    static constexpr std::array<FilterMode, 5> cases{all, intentFulfilled, detectedOnly, unrecognized, plainText};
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
    return rawValues[value];
}

}  // namespace clipmara
