#include "base/Regex.h"
#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace clipmara;

namespace {

// The same decoding written plainly with the regular expressions of the numeric references.
std::string reference(std::string_view text)
{
    static const std::pair<std::string_view, std::string_view> fixed[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
        {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&#160;", " "}};
    static const Regex decimal("^&#(\\d+);");
    static const Regex hex("^&#x([0-9a-fA-F]+);");
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '&') {
            out.push_back(text[at++]);
            continue;
        }
        const std::string_view rest = text.substr(at);
        bool replaced = false;
        for (const auto& [name, value] : fixed) {
            if (rest.starts_with(name)) {
                out.append(value);
                at += name.size();
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        for (auto [expression, base] : {std::pair{&decimal, 10}, std::pair{&hex, 16}}) {
            const auto match = expression->firstMatch(rest);
            if (!match)
                continue;
            const std::string digits(*match->text(rest, 1));
            if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                break;  // digits of another script
            const std::size_t significant = digits.find_first_not_of('0');
            if (significant != std::string::npos && digits.size() - significant > 8)
                break;
            const unsigned long value = std::strtoul(digits.c_str(), nullptr, base);
            if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                break;
            Utf8::append(out, static_cast<char32_t>(value));
            at += match->range().length();
            replaced = true;
            break;
        }
        if (!replaced)
            out.push_back(text[at++]);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = TextProcessor::decodeHTMLEntities(text);
    if (Utf8::isValid(text) && !Utf8::isValid(decoded))
        std::abort();
    if (size <= 1024 && Utf8::isValid(text) && decoded != reference(text))
        std::abort();
    return 0;
}
