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
// The confirmation question with the number of entries put in.
std::string confirmClearMsg(std::size_t count);

}  // namespace clipmara::L10n
