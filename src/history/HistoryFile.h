#pragma once

#include "history/HistoryEntry.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

// The history file's content: one compact JSON array of entry objects, oldest first.
namespace HistoryFile {

// Hands the file on in pieces of about a megabyte, so that a save never holds a second copy of the
// history: false when an entry cannot be written (as for encode) or `sink` refuses a piece.
using Sink = std::function<bool(std::string_view piece)>;
bool write(std::span<const HistoryEntry> entries, std::size_t budget, const Sink& sink);

// One entry's object as the file holds it, with the text given apart (it may be shortened).
void appendEntry(std::string& out, const HistoryEntry& entry, std::string_view text);

// Nothing when an entry cannot be written (a timestamp that is not a finite number).
// Invalid UTF-8 in a text is written as U+FFFD, so one odd copy cannot stop every later save.
std::optional<std::string> encode(std::span<const HistoryEntry> entries);

// The same, at most `budget` bytes: when the whole would be larger, the texts of the oldest entries
// longer than StoredText::reducedSize are written shortened to it, as few as needed. Nothing when
// even that does not fit.
std::optional<std::string> encode(std::span<const HistoryEntry> entries, std::size_t budget);

// All or nothing: any element that is not a complete entry makes the whole file unreadable. With a
// `spillFolder`, long texts are held on disk there as they are read (HistoryEntry::keptOnDisk).
std::optional<std::vector<HistoryEntry>> decode(std::string_view bytes, const std::filesystem::path& spillFolder = {});

}  // namespace HistoryFile

}  // namespace clipmara
