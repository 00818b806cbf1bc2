#include "app/HistoryWindowModel.h"

#include "app/ClipboardWriter.h"
#include "base/PasteMode.h"
#include "history/Clock.h"
#include "history/HistoryStore.h"
#include "history/UnicodeText.h"
#include "localization/DetectionTexts.h"
#include "localization/HistoryTexts.h"
#include "ports/PasteTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace clipmara {

namespace {

bool keptByFilter(const HistoryEntry& entry, FilterMode mode)
{
    switch (mode) {
    case FilterMode::all:
        return true;
    case FilterMode::intentFulfilled:
        return entry.isIntentFulfilled();
    case FilterMode::detectedOnly:
        return entry.detectedType().has_value();
    case FilterMode::unrecognized:
        return !entry.detectedType().has_value();
    case FilterMode::plainText:
        return UnicodeText::canonicallyEqual(entry.mode(), PasteModes::rawValue(PasteMode::plainText));
    }
    return false;
}

// Truncation toward zero, saturating where the quotient leaves the 64-bit range.
std::int64_t wholeUnits(double seconds, double unit)
{
    const double quotient = std::trunc(seconds / unit);
    constexpr double limit = 9223372036854775807.0;  // rounds to 2^63
    if (quotient >= limit)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(quotient);
}

}  // namespace

HistoryWindowModel::HistoryWindowModel(HistoryStore& store, ClipboardWriter& writer, PasteTarget* pasteTarget)
    : history(store),
      writer(writer),
      pasteTarget(pasteTarget),
      storeSubscription(store.changes().subscribe([this] { notifier.notify(); }))
{ }

HistoryWindowModel::~HistoryWindowModel()
{
    history.changes().unsubscribe(storeSubscription);
}

void HistoryWindowModel::opening(bool alreadyShown)
{
    history.tryToWrite();
    // A search left from last time would hide most of the list.
    if (alreadyShown)
        return;
    setSearchText("");
    if (pasteTarget)
        pasteTarget->remember();
}

void HistoryWindowModel::copy(const HistoryEntry& entry)
{
    if (const std::optional<std::string> text = entry.readText())
        writer.writeOverCurrent(*text);
}

HistoryWindowModel::PasteOutcome HistoryWindowModel::paste(const HistoryEntry& entry)
{
    copy(entry);
    return pasteTarget && pasteTarget->paste() ? PasteOutcome::pasted : PasteOutcome::copiedOnly;
}

bool HistoryWindowModel::canPaste() const
{
    return pasteTarget && pasteTarget->canPaste();
}

void HistoryWindowModel::remove(const Uuid& id)
{
    history.deleteEntry(id);
}

bool HistoryWindowModel::clearAll()
{
    if (!history.tryToWrite())
        return false;
    history.clearAll();
    return true;
}

bool HistoryWindowModel::canChange() const
{
    return history.canWrite();
}

std::size_t HistoryWindowModel::entryCount() const
{
    return history.entries().size();
}

namespace {

using Command = HistoryWindowModel::Command;
using Focus = HistoryWindowModel::Focus;
using Key = HistoryWindowModel::Key;
using Situation = HistoryWindowModel::Situation;

// One row per key and place; the first row whose condition holds decides.
struct KeyRule {
    Focus focus;
    Key key;
    bool (*applies)(const Situation&);
    Command command;
};

constexpr bool always(const Situation&)
{
    return true;
}
constexpr bool withEntry(const Situation& situation)
{
    return situation.hasEntry;
}
constexpr bool withoutEntry(const Situation& situation)
{
    return !situation.hasEntry;
}
constexpr bool withRows(const Situation& situation)
{
    return !situation.listEmpty;
}
constexpr bool atTop(const Situation& situation)
{
    return situation.atFirstRow;
}

// Return chooses the entry (copy, and with Shift paste too) and gets out of the way; in the search
// it is taken even with nothing listed. Down enters the list, Up at its top goes back to the search.
constexpr KeyRule keyRules[] = {
    {Focus::search, Key::returnKey, withEntry, Command::copyAndClose},
    {Focus::search, Key::returnKey, withoutEntry, Command::swallow},
    {Focus::search, Key::down, withRows, Command::toList},
    {Focus::search, Key::escape, always, Command::close},
    {Focus::list, Key::returnKey, withEntry, Command::copyAndClose},
    {Focus::list, Key::deleteKey, withEntry, Command::removeEntry},
    {Focus::list, Key::up, atTop, Command::toSearch},
    {Focus::list, Key::escape, always, Command::close},
};

}  // namespace

HistoryWindowModel::Command HistoryWindowModel::commandFor(KeyPress key, Situation situation)
{
    for (const KeyRule& rule : keyRules) {
        if (rule.focus != situation.focus || rule.key != key.key || !rule.applies(situation))
            continue;
        if (rule.command == Command::copyAndClose && key.shift)
            return Command::pasteAndClose;
        return rule.command;
    }
    return Command::unhandled;
}

void HistoryWindowModel::setSearchText(std::string text)
{
    search = std::move(text);
    notifier.notify();
}

void HistoryWindowModel::setFilterMode(FilterMode filterMode)
{
    mode = filterMode;
    notifier.notify();
}

void HistoryWindowModel::setFilterByType(std::optional<std::string> detectedType)
{
    type = std::move(detectedType);
    notifier.notify();
}

std::vector<HistoryEntry> HistoryWindowModel::filteredEntries() const
{
    const std::vector<HistoryEntry>& list = history.entries();
    const std::string needle = UnicodeText::searchForm(UnicodeText::trimmed(search));
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    const std::optional<std::string> wantedType =
        type ? std::optional<std::string>(L10n::Detected::relabeled(*type)) : std::nullopt;
    std::vector<HistoryEntry> kept;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (!keptByFilter(*entry, mode))
            continue;
        if (wantedType &&
            !(entry->detectedType() &&
                UnicodeText::canonicallyEqual(L10n::Detected::relabeled(*entry->detectedType()), *wantedType)))
            continue;
        if (!needle.empty()) {
            const std::string_view haystack = entry->searchForm();
            if (std::search(haystack.begin(), haystack.end(), searcher) == haystack.end())
                continue;
        }
        kept.push_back(*entry);
    }
    return kept;
}

std::vector<std::string> HistoryWindowModel::allDetectedTypes() const
{
    // Each label with its composed form, which decides order and sameness.
    std::vector<std::pair<std::string, std::string>> labels;
    for (const HistoryEntry& entry : history.entries()) {
        if (entry.detectedType()) {
            std::string label = L10n::Detected::relabeled(*entry.detectedType());
            labels.emplace_back(UnicodeText::composed(label), std::move(label));
        }
    }
    std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto last =
        std::unique(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    std::vector<std::string> types;
    for (auto label = labels.begin(); label != last; ++label)
        types.push_back(std::move(label->second));
    return types;
}

std::string HistoryWindowModel::chipLabel(FilterMode mode)
{
    return L10n::History::filterName(mode);
}

std::string HistoryWindowModel::relativeTime(const HistoryEntry& entry, double now)
{
    const double elapsed = now - entry.timestamp();
    // Not a number only from a broken clock; such an age reads as the present.
    if (std::isnan(elapsed) || elapsed < 60)
        return L10n::History::justNow();
    if (elapsed < 3600)
        return L10n::History::minutesAgo(wholeUnits(elapsed, 60));
    if (elapsed < 86400)
        return L10n::History::hoursAgo(wholeUnits(elapsed, 3600));
    return L10n::History::daysAgo(wholeUnits(elapsed, 86400));
}

std::string HistoryWindowModel::relativeTime(const HistoryEntry& entry)
{
    return relativeTime(entry, HistoryTime::now());
}

}  // namespace clipmara
