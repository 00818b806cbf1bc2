#include "app/HistoryWindowModel.h"

#include "base/PasteMode.h"
#include "history/Clock.h"
#include "history/HistoryStore.h"
#include "history/UnicodeText.h"
#include "localization/DetectionTexts.h"
#include "localization/HistoryTexts.h"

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

HistoryWindowModel::HistoryWindowModel(HistoryStore& store)
    : history(store),
      storeSubscription(store.changes().subscribe([this] { notifier.notify(); }))
{ }

HistoryWindowModel::~HistoryWindowModel()
{
    history.changes().unsubscribe(storeSubscription);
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
