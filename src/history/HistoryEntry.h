#pragma once

#include "base/Uuid.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace clipmara {

class SpilledText;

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
    // Kept by Clear All, the entry cap and expiry.
    bool isPinned = false;
};

// One recorded clipboard event: an immutable value. A change is a new entry put in the old one's place.
// Copies share their storage, so lists of entries are cheap to hand out. A long text may be held in
// a file instead of in memory (keptOnDisk); only its beginning stays in memory, for the preview and
// the search, and the whole is read when asked for.
class HistoryEntry {
public:
    // A new event: a fresh random id, stamped `now`.
    static HistoryEntry make(std::string text, std::string mode, std::optional<std::string> detectedType,
        std::optional<std::string> action, bool isIntentFulfilled, double now);

    // An entry exactly as stored.
    explicit HistoryEntry(HistoryRecord record);

    // The same event with a text longer than spillSize moved to an unnamed file in `folder`. Itself
    // when the text is shorter, already on disk, or the file cannot be written: then the text simply
    // stays in memory.
    HistoryEntry keptOnDisk(const std::filesystem::path& folder) const;
    // This event marked as acted on: a fresh id and time, the same text (shared, not copied).
    HistoryEntry fulfilled(std::string action, double now) const;
    // The same with the id given: the mark as a journal recorded it.
    HistoryEntry fulfilled(std::string action, double now, const Uuid& id) const;
    // The same entry, id and all, pinned or not.
    HistoryEntry pinned(bool isPinned) const;
    // The same entry, id and all, stamped `now`: copied back from the history, it counts as new.
    HistoryEntry restamped(double now) const;

    const Uuid& id() const { return fields->id; }
    double timestamp() const { return fields->timestamp; }
    const std::string& mode() const { return fields->mode; }
    const std::optional<std::string>& detectedType() const { return fields->detectedType; }
    const std::optional<std::string>& action() const { return fields->action; }
    bool isIntentFulfilled() const { return fields->isIntentFulfilled; }
    bool isPinned() const { return fields->isPinned; }

    // The whole text; nothing only when a text held on disk can no longer be read (a failing disk).
    std::optional<std::string> readText() const;
    // The whole text, or on such a failure the beginning that is in memory.
    std::string text() const;
    std::size_t textSize() const;
    bool isTextOnDisk() const;
    // Every field, the whole text read as by text().
    HistoryRecord record() const;

    // The first line, at most 80 characters, without any mark where it was cut.
    std::string preview() const;

    // The text lower-cased and composed, made once, for searching; of a text longer than
    // searchedSize, its beginning only.
    std::string_view searchForm() const;
    static constexpr std::size_t searchedSize = std::size_t{64} << 10;
    // Texts longer than this may be held on disk; what stays in memory of them is what is searched.
    static constexpr std::size_t spillSize = searchedSize;

private:
    struct Fields {
        Fields(Uuid id, double timestamp, std::string mode, std::optional<std::string> detectedType,
            std::optional<std::string> action, bool isIntentFulfilled, bool isPinned)
            : id(id),
              timestamp(timestamp),
              mode(std::move(mode)),
              detectedType(std::move(detectedType)),
              action(std::move(action)),
              isIntentFulfilled(isIntentFulfilled),
              isPinned(isPinned)
        { }

        Uuid id;
        double timestamp = 0;
        std::string mode;
        std::optional<std::string> detectedType;
        std::optional<std::string> action;
        bool isIntentFulfilled = false;
        bool isPinned = false;
    };
    struct Body {
        // The whole text, or with `spilled` its first searchedSize bytes (whole code points).
        std::string inMemory;
        std::shared_ptr<const SpilledText> spilled;
        // Bytes of inMemory that the search covers.
        std::size_t searchedLength = 0;
        // Empty when the searched part is its own search form.
        std::optional<std::string> searchForm;
    };

    HistoryEntry(std::shared_ptr<const Fields> fields, std::shared_ptr<const Body> body);

    std::shared_ptr<const Fields> fields;
    std::shared_ptr<const Body> body;
};

}  // namespace clipmara
