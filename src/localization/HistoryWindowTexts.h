#pragma once

#include <cstddef>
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
// The keys of the window, in one short line.
std::string historyKeysHint();
// The same where Shift+Return can only copy.
std::string historyKeysHintCopyOnly();
// Said when an entry was copied but could not be pasted into the window the user came from.
std::string historyPasteUnavailable();
// The confirmation question with the number of entries put in.
std::string confirmClearMsg(std::size_t count);

}  // namespace clipmara::L10n
