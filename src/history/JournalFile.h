#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

// One journal file: a mark of the format, then records, each its payload's length and a CRC-32 of
// length and payload (4 bytes each, little-endian) before the payload, so that a record cut short
// by a crash or damaged on disk is recognised and none after it is taken for one. The session that
// writes a journal holds an exclusive lock on it (an open file description lock) for as long as it
// may append; a journal nobody holds belongs to a session that ended.
class JournalFile {
public:
    static constexpr std::string_view mark = "Clipmara journal 1\n";
    // More than any record holds: a text of StoredText::maximumSize written at worst, with its labels.
    static constexpr std::uint32_t maximumRecord = std::uint32_t{64} << 20;

    // A new journal, locked, its mark on disk (and its name in the folder). Nothing when it cannot be
    // made; `error` then holds the reason (errno).
    static std::shared_ptr<JournalFile> create(const std::filesystem::path& file, int& error);
    // An existing journal, to read; with `lock`, also tries to take its lock (held() tells).
    static std::shared_ptr<JournalFile> open(const std::filesystem::path& file, bool lock);

    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    const std::filesystem::path& path() const { return file; }
    bool held() const { return locked; }
    std::uint64_t size() const { return end; }
    // Still in its folder under its name (not removed by hand with the folder, say).
    bool isLinked() const;
    // An append failed and its part could not be taken back: nothing more may follow it.
    bool isBroken() const { return broken; }

    // Appends the records and syncs them to disk; true once they are there. On failure the file
    // is as it was (or, when that cannot be, isBroken()); `error` holds the reason.
    bool append(const std::vector<std::string>& payloads, int& error);

    struct Ending {
        enum class Kind { whole, cut, damaged, foreign };
        // whole: every record read; cut: the last one stops short of its length (a crash while
        // writing, or its writer is writing it now); damaged: a record fails its check; foreign:
        // not a journal at all.
        Kind kind = Kind::whole;
        // Bytes after the last good record.
        std::uint64_t dropped = 0;
    };
    // Calls `each` with the payload of each good record in order, up to the end as it is now.
    Ending read(const std::function<void(std::string_view payload)>& each) const;

    // Takes the journal out of its folder: what it held is in the history file now. Safe from any thread.
    void remove();
    bool isRemoved() const { return removed; }

    static std::string frameHeader(std::string_view payload);

private:
    JournalFile(int descriptor, std::filesystem::path file, bool locked, std::uint64_t end);

    int descriptor;
    std::filesystem::path file;
    bool locked;
    std::uint64_t end;
    bool broken = false;
    std::atomic<bool> removed = false;
};

}  // namespace clipmara
