#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace clipmara {

// The kinds of content a copied text can be recognised as, in tag order.
enum class ContentKind : std::uint8_t {
    url,
    email,
    phone,
    datetime,
    color,
    imageURL,
    mathExpression,
    geoCoordinate,
    richHTML,
    jsonContent,
};

namespace ContentKinds {

inline constexpr std::array<ContentKind, 10> allCases{ContentKind::url, ContentKind::email, ContentKind::phone,
    ContentKind::datetime, ContentKind::color, ContentKind::imageURL, ContentKind::mathExpression,
    ContentKind::geoCoordinate, ContentKind::richHTML, ContentKind::jsonContent};

// The case's name ("url", "mathExpression" …): a label that belongs to no language.
std::string_view rawValue(ContentKind kind);

}  // namespace ContentKinds

}  // namespace clipmara
