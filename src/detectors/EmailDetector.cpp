#include "detectors/EmailDetector.h"

#include "detectors/LinkText.h"
#include "detectors/TextScan.h"
#include "base/Regex.h"
#include "base/Utf8.h"

#include <algorithm>

namespace clipmara {

namespace {

bool inAddressAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string_view("._%+-@").find(c) != std::string_view::npos;
}

// Whatever the pattern accepts is made of these bytes up to a final line break, so a text with
// anything else (a space, in all prose) is refused without running the pattern over it.
bool couldBeAddress(std::string_view text)
{
    text.remove_suffix(TextScan::finalLineTerminatorLength(text));
    return text.find('@') != std::string_view::npos && std::all_of(text.begin(), text.end(), inAddressAlphabet);
}

bool isAddress(std::string_view text)
{
    thread_local const Regex address("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$");
    return couldBeAddress(text) && address.matches(text);
}

// "mailto:a@example.com", also wrapped as a link is ("<mailto:…>", "[Anya](mailto:…)", "<a@example.com>"):
// the address alone, which is what the mail action writes to. A link with a subject or other
// fields is left alone.
std::optional<std::string_view> linkedAddress(std::string_view text)
{
    const auto inner = LinkText::unwrapped(text);
    std::string_view address = inner.value_or(text);
    constexpr std::string_view scheme = "mailto:";
    const bool linked = Utf8::startsWithNoCase(address, 0, scheme);
    if (linked)
        address.remove_prefix(scheme.size());
    if ((!linked && !inner) || address.ends_with('\n') || address.ends_with('\r') || !isAddress(address))
        return std::nullopt;
    return address;
}

}  // namespace

std::optional<DetectedContent> EmailDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    if (isAddress(text))
        return DetectedContent::email(std::string(text));
    if (const auto address = linkedAddress(text))
        return DetectedContent::email(std::string(*address));
    return std::nullopt;
}

}  // namespace clipmara
