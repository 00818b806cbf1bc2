#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace clipmara::L10n {

// Texts of the history window.
std::string historyTitle();
std::string historySearchPlaceholder();
std::string historyEmpty();
std::string historyNoMatch();
std::string historyCopyText();
std::string historyDeleteEntry();
std::string historyNotActed();
std::string historyEntriesLabel();
std::string confirmClearTitle();
std::string confirmClearCancel();
std::string confirmClearOK();
// The names of keys in the hint line, as the keyboards of each language label them.
enum class KeyName : std::uint8_t { returnKey, shift, control, alt, escape, digits, letterP };
std::string keyName(KeyName key);
// What a key does, said after its name in the hint line.
enum class KeyAction : std::uint8_t {
    pastes,
    copies,
    pastesPlainText,
    copiesPlainText,
    pastesRow,
    copiesRow,
    pinsOrUnpins,
    closes,
};
std::string keyAction(KeyAction action);
// Context menu and row button texts.
std::string historyPastePlainText();
std::string historyCopyPlainText();
std::string historyPin();
std::string historyUnpin();
// The clear-all question when some entries are pinned: how many go, and how many stay.
std::string confirmClearKeepingPinsMsg(std::size_t cleared, std::size_t pinned);
// Said when an entry was copied but could not be pasted into the window the user came from.
std::string historyPasteUnavailable();
// The confirmation question with the number of entries put in.
std::string confirmClearMsg(std::size_t count);

}  // namespace clipmara::L10n
