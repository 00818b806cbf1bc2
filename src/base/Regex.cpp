#include "base/Regex.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <climits>

namespace clipmara {

struct Regex::Compiled {
    // Declared before the matcher so that it is destroyed after it: an ICU matcher refers to its
    // pattern and must not outlive it.
    std::unique_ptr<icu::RegexPattern> pattern;
    // Reused between calls: building a matcher costs more than a short match.
    std::unique_ptr<icu::RegexMatcher> matcher;
};

namespace {

// ICU keeps a pointer to the text a matcher was last reset to; this one outlives every matcher.
const icu::UnicodeString& emptyText()
{
    static const icu::UnicodeString empty;
    return empty;
}

uint32_t icuFlags(RegexOptions options)
{
    switch (options) {
    case RegexOptions::none:
        return 0;
    case RegexOptions::caseInsensitive:
        return UREGEX_CASE_INSENSITIVE;
    case RegexOptions::caseInsensitiveDotAll:
        return UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new option is not handled.
    return 0;
}

// Points an ICU matcher at UTF-8 bytes without copying them; indexes are byte offsets.
class Utf8Input {
public:
    Utf8Input(icu::RegexMatcher& matcher, std::string_view text) : matcher(matcher)
    {
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&input, text.data(), static_cast<int64_t>(text.size()), &status);
        if (U_SUCCESS(status)) {
            matcher.reset(&input);
            // Callers must check this before searching: when opening failed, the matcher was never
            // pointed at the text.
            ok = true;
        }
    }
    ~Utf8Input()
    {
        // The matcher holds a shallow clone of the input; detach it before the bytes go away.
        matcher.reset(emptyText());
        utext_close(&input);
    }
    Utf8Input(const Utf8Input&) = delete;
    Utf8Input& operator=(const Utf8Input&) = delete;

    bool ok = false;

private:
    icu::RegexMatcher& matcher;
    UText input = UTEXT_INITIALIZER;
};

// Copies the offsets out of the matcher, because its next find or reset overwrites them. Call it
// only right after a successful find.
RegexMatch currentMatch(const icu::RegexMatcher& matcher)
{
    RegexMatch match;
    const int32_t count = matcher.groupCount();
    match.groups.reserve(static_cast<std::size_t>(count) + 1);
    // groupCount leaves out group 0, hence the inclusive bound: a pattern with two groups gives
    // three entries.
    for (int32_t group = 0; group <= count; ++group) {
        UErrorCode status = U_ZERO_ERROR;
        const int64_t begin = matcher.start64(group, status);
        const int64_t end = matcher.end64(group, status);
        // ICU reports -1 for a group that took no part, as group 2 in (a)|(b) matched against "a".
        // An empty entry keeps the later groups at their own index.
        if (U_FAILURE(status) || begin < 0 || end < begin)
            match.groups.emplace_back(std::nullopt);
        else
            match.groups.emplace_back(TextRange{static_cast<std::size_t>(begin), static_cast<std::size_t>(end)});
    }
    return match;
}

}  // namespace

Regex::Regex(std::string_view pattern, RegexOptions options)
{
    if (pattern.size() > INT32_MAX)
        return;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    const auto source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    std::unique_ptr<icu::RegexPattern> built(icu::RegexPattern::compile(source, icuFlags(options), parseError, status));
    if (U_FAILURE(status) || !built)
        return;
    std::unique_ptr<icu::RegexMatcher> matcher(built->matcher(status));
    if (U_FAILURE(status) || !matcher)
        return;
    compiled = std::make_shared<Compiled>(Compiled{std::move(built), std::move(matcher)});
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text) const
{
    if (!compiled)
        return std::nullopt;
    icu::RegexMatcher& matcher = *compiled->matcher;
    // Being a local object, this detaches the matcher on every return path, after currentMatch has
    // copied the offsets.
    Utf8Input input(matcher, text);
    UErrorCode status = U_ZERO_ERROR;
    if (!input.ok || !matcher.find(0, status) || U_FAILURE(status))
        return std::nullopt;
    return currentMatch(matcher);
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const
{
    std::vector<RegexMatch> matches;
    if (!compiled)
        return matches;
    icu::RegexMatcher& matcher = *compiled->matcher;
    Utf8Input input(matcher, text);
    if (!input.ok)
        return matches;
    UErrorCode status = U_ZERO_ERROR;
    // Each find goes on from the end of the previous match: \d+ over "a12b3" gives [1, 3) and then
    // [4, 5).
    while (matcher.find(status) && U_SUCCESS(status))
        matches.push_back(currentMatch(matcher));
    if (U_FAILURE(status))
        matches.clear();  // e.g. the backtracking stack ran out: treat as no match
    return matches;
}

std::optional<TextRange> Regex::search(std::string_view text) const
{
    auto match = firstMatch(text);
    if (!match)
        return std::nullopt;
    return match->range();
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacementTemplate) const
{
    if (!compiled || text.size() > INT32_MAX || replacementTemplate.size() > INT32_MAX)
        return std::string(text);
    // UTF-16 is ICU's fast path for scanning a whole text.
    const auto subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const auto replacement = icu::UnicodeString::fromUTF8(
        icu::StringPiece(replacementTemplate.data(), static_cast<int32_t>(replacementTemplate.size())));
    icu::RegexMatcher& matcher = *compiled->matcher;
    // The matcher refers to `subject` rather than copying it, so `subject` has to stay alive and
    // unchanged until the reset below.
    matcher.reset(subject);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString replaced = matcher.replaceAll(replacement, status);
    // Must come before the return, failure included: `subject` is destroyed there while the
    // matcher lives on.
    matcher.reset(emptyText());
    if (U_FAILURE(status))
        return std::string(text);
    std::string result;
    replaced.toUTF8String(result);
    return result;
}

}  // namespace clipmara
