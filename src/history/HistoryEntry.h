#pragma once

#include "base/Uuid.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The stored fields of one recorded clipboard event.
struct HistoryRecord {
    Uuid id;
    // Exactly as copied, before any purification.
    std::string text;
    // Seconds since 2001-01-01 00:00:00 UTC.
    double timestamp = 0;
    // "plainText" or "cuewise" from the callers; any string is kept.
    std::string mode;
    // Labels in the language current when they were recorded.
    std::optional<std::string> detectedType;
    std::optional<std::string> action;
    bool isIntentFulfilled = false;
};

// One recorded clipboard event: an immutable value. A change is a new entry put in the old one's place.
// Copies share their storage, so lists of entries are cheap to hand out.
class HistoryEntry {
public:
    // A new event: a fresh random id, stamped `now`.
    static HistoryEntry make(std::string text, std::string mode, std::optional<std::string> detectedType,
        std::optional<std::string> action, bool isIntentFulfilled, double now);

    // An entry exactly as stored.
    explicit HistoryEntry(HistoryRecord record);

    const HistoryRecord& record() const { return stored->record; }
    const Uuid& id() const { return stored->record.id; }
    const std::string& text() const { return stored->record.text; }
    double timestamp() const { return stored->record.timestamp; }
    const std::string& mode() const { return stored->record.mode; }
    const std::optional<std::string>& detectedType() const { return stored->record.detectedType; }
    const std::optional<std::string>& action() const { return stored->record.action; }
    bool isIntentFulfilled() const { return stored->record.isIntentFulfilled; }

    // The first line, at most 80 characters, without any mark where it was cut.
    std::string preview() const;

    // The text lower-cased and composed, made once, for searching; of a text longer than
    // searchedSize, its beginning only.
    std::string_view searchForm() const;
    static constexpr std::size_t searchedSize = std::size_t{256} << 10;

private:
    struct Stored {
        HistoryRecord record;
        // Empty when the text is its own search form.
        std::optional<std::string> searchForm;
    };
    std::shared_ptr<const Stored> stored;
};

}  // namespace clipmara
