#include "base/ContentKind.h"

namespace clipmara::ContentKinds {

namespace {

// Indexed by ContentKind.
constexpr std::array<std::string_view, 10> rawValues{"url", "email", "phone", "datetime", "color", "imageURL",
    "mathExpression", "geoCoordinate", "richHTML", "jsonContent"};

}  // namespace

std::string_view rawValue(ContentKind kind)
{
    return rawValues[static_cast<std::size_t>(kind)];
}

}  // namespace clipmara::ContentKinds
