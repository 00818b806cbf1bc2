#pragma once

#include "base/CuewiseActionCase.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

class DetectedContent;

// The actions the panel can offer, in a fixed order.
class CuewiseAction {
public:
    using Case = CuewiseActions::Case;
    using enum CuewiseActions::Case;

    // A case converts to and from its enum, so a switch and a comparison read as they do on the enum.
    // NOLINTBEGIN(google-explicit-constructor)
    constexpr CuewiseAction(Case value) : value(value) { }
    constexpr operator Case() const { return value; }
    // NOLINTEND(google-explicit-constructor)

    static const std::array<CuewiseAction, CuewiseActions::allCases.size()>& allCases();
    // The actions that fit the content, in order; never empty, never more than two.
    static std::vector<CuewiseAction> actions(const DetectedContent& content);
    // Whether a link points into a repository on one of the code hosts.
    static bool isRepositoryLink(const DetectedContent& content);

    // The localized label, in the current language.
    std::string displayName() const;
    std::string iconName() const;
    // The key of displayName's label table, which is the case's name.
    std::string_view key() const;

private:
    Case value;
};

}  // namespace clipmara

template <> struct std::hash<clipmara::CuewiseAction> {
    std::size_t operator()(clipmara::CuewiseAction action) const noexcept
    {
        return std::hash<int>()(static_cast<clipmara::CuewiseAction::Case>(action));
    }
};
