#include "platform/Regex.h"
#include "text/MarkdownRules.h"
#include "text/TextProcessor.h"
#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace clipmara;

namespace {

// ICU's case folding also reads these as letters of "strong"; the scans compare tag names in ASCII.
bool foldsIntoTagNames(std::string_view text)
{
    return text.find("\xC5\xBF") != std::string_view::npos || text.find("\xEF\xAC\x85") != std::string_view::npos
        || text.find("\xEF\xAC\x86") != std::string_view::npos;
}

}  // namespace

// Arbitrary bytes as clipboard HTML; on short well-formed texts every rule's scan is checked
// against its regular expression.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const std::string markdown = TextProcessor::smartMarkdown(html, html);
    if (!Utf8::isValid(markdown))
        std::abort();
    TextProcessor::htmlToMarkdown(html);
    if (size > 2048 || !Utf8::isValid(html) || foldsIntoTagNames(html))
        return 0;
    static const std::vector<Regex> expressions = [] {
        std::vector<Regex> built;
        for (const auto& form : MarkdownRules::regexForms)
            built.emplace_back(form.pattern, form.options);
        return built;
    }();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const auto& form = MarkdownRules::regexForms[i];
        if (form.scan(html) != expressions[i].replaceAll(html, form.replacement))
            std::abort();
    }
    return 0;
}
