#include "detection/JsonText.h"

#include <nlohmann/json.hpp>

namespace clipmara::JsonText {

namespace {

// ordered_json keeps the member order the user wrote.
std::optional<nlohmann::ordered_json> parseDocument(std::string_view text)
{
    // With exceptions off, a syntax error yields a discarded value, which the next check turns
    // into nothing along with bare numbers, strings and other scalars.
    auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (value.is_discarded() || !(value.is_object() || value.is_array()))
        return std::nullopt;
    return value;
}

std::optional<std::string> rewrite(std::string_view text, int indent)
{
    auto value = parseDocument(text);
    if (!value)
        return std::nullopt;
    try {
        return value->dump(indent);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool isDocument(std::string_view text)
{
    return parseDocument(text).has_value();
}
std::optional<std::string> prettyPrinted(std::string_view text)
{
    return rewrite(text, 2);
}
std::optional<std::string> minified(std::string_view text)
{
    return rewrite(text, -1);
}

}  // namespace clipmara::JsonText
