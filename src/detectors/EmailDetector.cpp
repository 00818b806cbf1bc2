#include "detectors/EmailDetector.h"

#include "detectors/TextScan.h"
#include "base/Regex.h"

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

}  // namespace

std::optional<DetectedContent> EmailDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    thread_local const Regex address("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$");
    if (!couldBeAddress(text) || !address.matches(text))
        return std::nullopt;
    return DetectedContent::email(std::string(text));
}

}  // namespace clipmara
