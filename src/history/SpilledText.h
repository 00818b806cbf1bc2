#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace clipmara {

class SpillFile;

// A text held in a file nobody else can reach (created unnamed) instead of on the heap, read back
// on demand. The texts of one folder share one file, so thousands of them take one descriptor; the
// space of each is given back when its last handle goes, the file itself with the last text in it,
// and also when the process is killed.
class SpilledText {
public:
    // Nothing when the text cannot be put on disk (no such folder, no space, no access): the caller
    // then keeps it in memory.
    static std::shared_ptr<const SpilledText> write(std::string_view text, const std::filesystem::path& folder);

    ~SpilledText();
    SpilledText(const SpilledText&) = delete;
    SpilledText& operator=(const SpilledText&) = delete;

    std::size_t size() const { return length; }
    // The whole text; nothing when it can no longer be read (a failing disk). Safe from any thread.
    std::optional<std::string> read() const;

private:
    SpilledText(std::shared_ptr<SpillFile> file, off_t offset, std::size_t length);

    std::shared_ptr<SpillFile> file;
    off_t offset;
    std::size_t length;
};

}  // namespace clipmara
