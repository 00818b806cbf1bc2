/*
 * Requires valid UTF-8 from plainText for any input, then compares three in-place steps with
 * regular expressions on input of up to 4096 bytes. Each step starts from its own sanitized copy,
 * so one step's result does not affect the next check.
 */
#include "base/Regex.h"
#include "text/plain/PlainTextSteps.h"
#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace clipmara;

// Arbitrary bytes through plainText; on short texts each hand-written step is checked against
// the regular expression it stands for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string purified = TextProcessor::plainText(input);
    if (!Utf8::isValid(purified))
        std::abort();
    if (size > 4096)
        return 0;
    static const Regex cjk(PlainTextSteps::cjkJoinPattern);
    static const Regex spaces(" {2,}");
    static const Regex blankLines("\n\n\n");
    const std::string text = Utf8::sanitized(input);
    std::string joined = text;
    // The return value is checked too: it must be true exactly when the text changed.
    if (PlainTextSteps::joinCJK(joined) != (joined != text) || joined != cjk.replaceAll(text, "$1$2"))
        std::abort();
    std::string collapsed = text;
    PlainTextSteps::collapseSpaces(collapsed);
    if (collapsed != spaces.replaceAll(text, " "))
        std::abort();
    std::string looped = text;
    // One pass is not enough: four line breaks become three, and only the second pass leaves two.
    while (looped.find("\n\n\n") != std::string::npos)
        looped = blankLines.replaceAll(looped, "\n\n");
    std::string limited = text;
    PlainTextSteps::limitBlankLines(limited);
    if (limited != looped)
        std::abort();
    return 0;
}
