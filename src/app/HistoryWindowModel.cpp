#include "app/HistoryWindowModel.h"

#include "app/ClipboardWriter.h"
#include "app/CopyBackNote.h"
#include "base/PasteMode.h"
#include "history/Clock.h"
#include "history/HistoryStore.h"
#include "history/UnicodeText.h"
#include "localization/DetectionTexts.h"
#include "localization/HistoryTexts.h"
#include "localization/HistoryWindowTexts.h"
#include "ports/PasteTarget.h"
#include "text/TextProcessor.h"

#include <algorithm>
#include <array>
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
    case FilterMode::pinned:
        return entry.isPinned();
    }
    return false;
}

// Truncation toward zero, saturating where the quotient leaves the 64-bit range.
std::int64_t wholeUnits(double seconds, double unit)
{
    const double quotient = std::trunc(seconds / unit);
    constexpr double limit = 9223372036854775807.0;  // rounds to 2^63
    // The limit is 2^63, one above the largest std::int64_t, so equality must saturate too:
    // casting that value would be undefined behaviour. Only the upper end is checked here;
    // relativeTime passes ages of at least 60 seconds.
    if (quotient >= limit)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(quotient);
}

}  // namespace

HistoryWindowModel::HistoryWindowModel(
    HistoryStore& store, ClipboardWriter& writer, PasteTarget* pasteTarget, CopyBackNote* copyBacks)
    : history(store),
      writer(writer),
      pasteTarget(pasteTarget),
      copyBacks(copyBacks),
      storeSubscription(store.changes().subscribe([this] { notifier.notify(); }))
{ }

HistoryWindowModel::~HistoryWindowModel()
{
    // Without this the store would keep a callback into a destroyed model. The store must
    // therefore outlive the model.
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

void HistoryWindowModel::write(const HistoryEntry& entry, const std::string& text)
{
    const std::optional<std::int64_t> change = writer.writeOverCurrent(text);
    if (change && copyBacks)
        copyBacks->note(*change, entry.id());
}

void HistoryWindowModel::copy(const HistoryEntry& entry)
{
    if (const std::optional<std::string> text = entry.readText())
        write(entry, *text);
}

HistoryWindowModel::PasteOutcome HistoryWindowModel::pasteCopied()
{
    return pasteTarget && pasteTarget->paste() ? PasteOutcome::pasted : PasteOutcome::copiedOnly;
}

HistoryWindowModel::PasteOutcome HistoryWindowModel::paste(const HistoryEntry& entry)
{
    copy(entry);
    return pasteCopied();
}

HistoryWindowModel::PasteOutcome HistoryWindowModel::pastePlainText(const HistoryEntry& entry)
{
    if (const std::optional<std::string> text = entry.readText())
        write(entry, TextProcessor::plainText(*text));
    return pasteCopied();
}

void HistoryWindowModel::togglePin(const HistoryEntry& entry)
{
    history.setPinned(entry.id(), !entry.isPinned());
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

std::size_t HistoryWindowModel::pinnedCount() const
{
    return history.pinnedCount();
}

std::string HistoryWindowModel::clearQuestion() const
{
    const std::size_t pins = pinnedCount();
    if (pins == 0)
        return L10n::confirmClearMsg(entryCount());
    return L10n::confirmClearKeepingPinsMsg(entryCount() - pins, pins);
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
using KeyPress = HistoryWindowModel::KeyPress;
using Situation = HistoryWindowModel::Situation;

// The modifiers a rule asks for: exactly none, exactly one, or whatever is held.
enum class Held { none, shift, control, alt, any };

Held heldBy(const KeyPress& key)
{
    const int count = int{key.shift} + int{key.control} + int{key.alt};
    if (count == 0)
        return Held::none;
    if (count > 1)
        return Held::any;
    return key.shift ? Held::shift : key.control ? Held::control : Held::alt;
}

// One row per key and place; the first row whose keys and condition hold decides.
struct KeyRule {
    Focus focus;
    Key key;
    Held held;
    bool (*applies)(const KeyPress&, const Situation&);
    Command command;
};

constexpr bool always(const KeyPress&, const Situation&)
{
    return true;
}
constexpr bool withEntry(const KeyPress&, const Situation& situation)
{
    return situation.hasEntry;
}
constexpr bool withRows(const KeyPress&, const Situation& situation)
{
    return situation.rows > 0;
}
constexpr bool atTop(const KeyPress&, const Situation& situation)
{
    return situation.atFirstRow;
}
constexpr bool rowListed(const KeyPress& key, const Situation& situation)
{
    return key.digit >= 1 && key.digit <= 9 && static_cast<std::size_t>(key.digit) <= situation.rows;
}

// Return pastes the entry (Shift only copies, Ctrl pastes it as plain text) and gets out of the way;
// in the search it is taken even with nothing listed. Alt and a digit paste that row; with fewer
// rows listed it is taken all the same, rather than typed. Down enters the list, Up at its top goes
// back to the search.
constexpr KeyRule keyRules[] = {
    {Focus::search, Key::returnKey, Held::none, withEntry, Command::pasteAndClose},
    {Focus::search, Key::returnKey, Held::shift, withEntry, Command::copyAndClose},
    {Focus::search, Key::returnKey, Held::control, withEntry, Command::pastePlainTextAndClose},
    {Focus::search, Key::returnKey, Held::any, always, Command::swallow},
    {Focus::search, Key::digit, Held::alt, rowListed, Command::pasteRow},
    {Focus::search, Key::digit, Held::alt, always, Command::swallow},
    {Focus::search, Key::letterP, Held::control, withEntry, Command::togglePin},
    {Focus::search, Key::down, Held::any, withRows, Command::toList},
    {Focus::search, Key::escape, Held::any, always, Command::close},
    {Focus::list, Key::returnKey, Held::none, withEntry, Command::pasteAndClose},
    {Focus::list, Key::returnKey, Held::shift, withEntry, Command::copyAndClose},
    {Focus::list, Key::returnKey, Held::control, withEntry, Command::pastePlainTextAndClose},
    {Focus::list, Key::digit, Held::alt, rowListed, Command::pasteRow},
    {Focus::list, Key::digit, Held::alt, always, Command::swallow},
    {Focus::list, Key::letterP, Held::control, withEntry, Command::togglePin},
    {Focus::list, Key::deleteKey, Held::any, withEntry, Command::removeEntry},
    {Focus::list, Key::up, Held::any, atTop, Command::toSearch},
    {Focus::list, Key::escape, Held::any, always, Command::close},
};

using L10n::KeyAction;
using L10n::KeyName;

// What the hint says of each key, where pasting can be done and where it cannot (none: left out).
struct HintRule {
    std::array<std::optional<KeyName>, 2> keys;
    std::optional<KeyAction> pasting;
    std::optional<KeyAction> copyOnly;
};

constexpr HintRule hintRules[] = {
    {{KeyName::returnKey, std::nullopt}, KeyAction::pastes, KeyAction::copies},
    {{KeyName::shift, KeyName::returnKey}, KeyAction::copies, std::nullopt},
    {{KeyName::control, KeyName::returnKey}, KeyAction::pastesPlainText, KeyAction::copiesPlainText},
    {{KeyName::alt, KeyName::digits}, KeyAction::pastesRow, KeyAction::copiesRow},
    {{KeyName::control, KeyName::letterP}, KeyAction::pinsOrUnpins, KeyAction::pinsOrUnpins},
    {{KeyName::escape, std::nullopt}, KeyAction::closes, KeyAction::closes},
};

}  // namespace

HistoryWindowModel::Command HistoryWindowModel::commandFor(KeyPress key, Situation situation)
{
    const Held held = heldBy(key);
    for (const KeyRule& rule : keyRules) {
        if (rule.focus == situation.focus && rule.key == key.key && (rule.held == Held::any || rule.held == held) &&
            rule.applies(key, situation))
            return rule.command;
    }
    return Command::unhandled;
}

std::vector<HistoryWindowModel::HintPart> HistoryWindowModel::keysHint() const
{
    std::vector<HintPart> parts;
    for (const HintRule& rule : hintRules) {
        const std::optional<KeyAction> action = canPaste() ? rule.pasting : rule.copyOnly;
        if (!action)
            continue;
        std::string keys;
        for (const std::optional<KeyName>& name : rule.keys) {
            if (!name)
                continue;
            if (!keys.empty())
                keys += '+';
            keys += L10n::keyName(*name);
        }
        parts.push_back({std::move(keys), L10n::keyAction(*action)});
    }
    return parts;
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
    // Negative for an entry stamped later than now, which also falls under the first limit and
    // reads as just now. An age of 3599 seconds gives 59 minutes, and 7260 seconds gives 2 hours.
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
