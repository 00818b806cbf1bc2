#pragma once

#include "base/FilterModeCase.h"

#include <array>
#include <optional>
#include <string_view>

namespace clipmara {

// The history window's filter chips, in chip order.
class FilterMode {
public:
    using Case = FilterModes::Case;
    using enum FilterModes::Case;

    // A case converts to and from its enum, so a switch and a comparison read as they do on the enum.
    // NOLINTBEGIN(google-explicit-constructor)
    constexpr FilterMode(Case value) : value(value) { }
    constexpr operator Case() const { return value; }
    // NOLINTEND(google-explicit-constructor)

    static const std::array<FilterMode, FilterModes::allCases.size()>& allCases();
    static std::optional<FilterMode> fromRawValue(std::string_view raw);

    // The case's name.
    std::string_view rawValue() const;
    std::string_view id() const { return rawValue(); }

private:
    Case value;
};

}  // namespace clipmara
