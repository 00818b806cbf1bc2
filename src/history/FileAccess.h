#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The few file operations the history needs beyond the durable write; plain POSIX calls.
namespace FileAccess {

struct Content {
    enum class Status { missing, unreadable, read };
    Status status = Status::missing;
    std::string bytes;
};

// The whole of a regular file. Anything else at the path (a directory, a pipe), a failed read or a
// file larger than `limit` is unreadable; nothing at all is missing.
Content read(const std::filesystem::path& file, std::size_t limit);

// Creates the directory and any missing parents private to the user (0700), and makes the directory
// itself private if it already exists with wider access. False when it does not exist afterwards.
bool makePrivateDirectory(const std::filesystem::path& directory);

// Makes a rename or a new name in the directory durable (fsync of the directory); a failure is
// no worse than the rename not yet being on disk.
void syncDirectory(const std::filesystem::path& directory);

// Renames the file to "<stem>-<label><extension>" beside it ("<stem>-<label>-2<extension>" … when
// that name is taken), never replacing another file. False when the file stays where it is.
bool moveAside(const std::filesystem::path& file, std::string_view label);

// Where writing to the path lands: the path itself, or for a symbolic link the file at the end of
// the chain of links. Nothing when the links loop, or end at a missing file in a missing folder.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& path);

}  // namespace FileAccess

}  // namespace clipmara
