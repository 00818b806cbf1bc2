#pragma once

#include "app/FilterMode.h"
#include "base/ChangeNotifier.h"
#include "base/Uuid.h"
#include "history/HistoryEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace clipmara {

class ClipboardWriter;
class CopyBackNote;
class HistoryStore;
class PasteTarget;

// What the history window shows of the one history and what its commands do: its search text and
// filters, the entries they keep and the texts of the window that depend on the entries, in the
// current language; copying an entry back, pasting it where the user came from (as it is or as plain
// text), pinning, deleting, clearing, and what each key means. Search and filters outlive a window, so the next one opens as the last was
// left. Observers are told after each change of these and of the history.
class HistoryWindowModel {
public:
    // Without a paste target an entry can only be copied; without a note the view model cannot tell
    // a copy-back from another copy.
    HistoryWindowModel(HistoryStore& store, ClipboardWriter& writer, PasteTarget* pasteTarget = nullptr,
        CopyBackNote* copyBacks = nullptr);
    ~HistoryWindowModel();
    HistoryWindowModel(const HistoryWindowModel&) = delete;
    HistoryWindowModel& operator=(const HistoryWindowModel&) = delete;

    ChangeNotifier& changes() { return notifier; }

    // A window opens: the history is ours to change again if the other Clipmara has gone since; a
    // window that was not showing starts from the whole list and notes the window the user came from.
    void opening(bool alreadyShown);

    // Puts the entry's whole text on the clipboard, over whatever it holds now; the monitor sees it
    // as a new copy, and the copy-back note tells the view model which entry it came from. A text
    // that can no longer be read whole is not put there cut.
    void copy(const HistoryEntry& entry);
    enum class PasteOutcome { pasted, copiedOnly };
    // Copies the entry, then pastes it into the window the user came from, where that can be done.
    PasteOutcome paste(const HistoryEntry& entry);
    // Whether the history can paste in this session, or only copies.
    bool canPaste() const;
    // The same with the text purified as Plain Text mode purifies a copy, whatever the mode.
    PasteOutcome pastePlainText(const HistoryEntry& entry);
    // Pins an unpinned entry and unpins a pinned one.
    void togglePin(const HistoryEntry& entry);
    // Removes every entry with the id and saves.
    void remove(const Uuid& id);
    // Removes all unpinned entries and saves; false, with nothing done, while another Clipmara holds the file.
    bool clearAll();
    // Whether deleting and clearing reach the file (another Clipmara may hold it).
    bool canChange() const;
    // How many entries the history holds, whatever the filters keep, and how many of them are pinned.
    std::size_t entryCount() const;
    std::size_t pinnedCount() const;
    // The clear-all question, with the numbers of entries that go and that stay.
    std::string clearQuestion() const;

    // What a key means in the window.
    enum class Focus { search, list };
    enum class Key { returnKey, up, down, escape, deleteKey, digit, letterP, other };
    struct KeyPress {
        Key key = Key::other;
        bool shift = false;
        bool control = false;
        bool alt = false;
        // Key::digit: 1 to 9.
        int digit = 0;
    };
    // Where the window stands when the key comes.
    struct Situation {
        Focus focus = Focus::search;
        // An entry the key would act on: the current one, or in the search the first listed.
        bool hasEntry = false;
        // How many rows are listed.
        std::size_t rows = 0;
        // The list's current row is its first (or there is none).
        bool atFirstRow = true;
    };
    enum class Command {
        unhandled,  // the key goes on to the focused widget
        swallow,  // taken, nothing happens
        pasteAndClose,  // pastes where that can be done, else copies
        copyAndClose,
        pastePlainTextAndClose,
        pasteRow,  // the listed row of the digit, as pasteAndClose
        togglePin,
        removeEntry,
        toList,
        toSearch,
        close,
    };
    static Command commandFor(KeyPress key, Situation situation);

    // The hint line: what each key does on this desktop, in the current language, in this order.
    struct HintPart {
        std::string keys;
        std::string action;
    };
    std::vector<HintPart> keysHint() const;

    const std::string& searchText() const { return search; }
    void setSearchText(std::string text);
    FilterMode filterMode() const { return mode; }
    void setFilterMode(FilterMode filterMode);
    const std::optional<std::string>& filterByType() const { return type; }
    void setFilterByType(std::optional<std::string> detectedType);

    // The entries the filters and the search keep, newest first.
    std::vector<HistoryEntry> filteredEntries() const;
    // The distinct detected types, in ascending order. Entries keep the label of the language current
    // when they were recorded; a label of a known kind reads in the current language, so each kind
    // is one type whatever language recorded it. The type filter matches the same way.
    std::vector<std::string> allDetectedTypes() const;

    // The chip label of the filter.
    static std::string chipLabel(FilterMode mode);
    // The entry's age in words.
    static std::string relativeTime(const HistoryEntry& entry, double now);
    static std::string relativeTime(const HistoryEntry& entry);

private:
    // Puts the text on the clipboard as the entry's copy-back.
    void write(const HistoryEntry& entry, const std::string& text);
    PasteOutcome pasteCopied();

    HistoryStore& history;
    ClipboardWriter& writer;
    PasteTarget* pasteTarget;
    CopyBackNote* copyBacks;
    std::string search;
    FilterMode mode = FilterMode::all;
    std::optional<std::string> type;
    ChangeNotifier notifier;
    ChangeNotifier::Token storeSubscription;
};

}  // namespace clipmara
