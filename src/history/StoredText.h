#pragma once

#include <cstddef>
#include <string>

namespace clipmara {

// What the history keeps of a copied text: all of it up to a size, else its beginning, cut between
// two user-perceived characters and followed by a visible mark, so that the file stays small enough
// to be read back at the next start. The clipboard itself always keeps the whole text.
namespace StoredText {

// The bound for one entry's text.
inline constexpr std::size_t maximumSize = std::size_t{4} << 20;
// What the oldest long texts are shortened to when the whole file would pass its budget. Even written
// at worst (every byte a six-byte escape), 5000 such entries stay under 500 MB.
inline constexpr std::size_t reducedSize = std::size_t{16} << 10;

// The text itself when it has at most `limit` bytes; else its beginning followed by "…" and a note
// of how many bytes were copied, together at most `limit` bytes. The limit must leave room for the note.
std::string bounded(std::string text, std::size_t limit = maximumSize);

}  // namespace StoredText

}  // namespace clipmara
