#pragma once

#include "base/ContentKind.h"
#include "base/CuewiseActionCase.h"

#include <string>
#include <string_view>

namespace clipmara::L10n {

// Labels of the kinds of recognised content.
namespace Detected {
// The label of the kind.
std::string text(ContentKind kind);
// A label recorded in any of the five languages, in the current one (history entries keep the
// label of the language current when they were recorded).
std::string relabeled(std::string_view label);
}  // namespace Detected

// Labels of the panel's actions.
namespace Action {
std::string text(CuewiseActions::Case action);
std::string relabeled(std::string_view label);
}  // namespace Action

}  // namespace clipmara::L10n
