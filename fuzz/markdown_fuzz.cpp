#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace clipmara;

// Arbitrary bytes as clipboard HTML: the Markdown and the shown text are always UTF-8, whatever
// came in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const std::string markdown = TextProcessor::smartMarkdown(html, html);
    if (!Utf8::isValid(markdown))
        std::abort();
    if (!Utf8::isValid(TextProcessor::htmlToMarkdown(html)))
        std::abort();
    if (!Utf8::isValid(TextProcessor::htmlToPlainText(html)))
        std::abort();
    return 0;
}
