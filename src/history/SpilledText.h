#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// A text held in a file nobody else can reach (created unlinked) instead of on the heap, read back
// on demand. The file goes away with the last handle, also when the process is killed.
class SpilledText {
public:
    // Nothing when the file cannot be made or filled (no such folder, no space, no access): the
    // caller then keeps the text in memory.
    static std::shared_ptr<const SpilledText> write(std::string_view text, const std::filesystem::path& folder);

    ~SpilledText();
    SpilledText(const SpilledText&) = delete;
    SpilledText& operator=(const SpilledText&) = delete;

    std::size_t size() const { return length; }
    // The whole text; nothing when it can no longer be read (a failing disk). Safe from any thread.
    std::optional<std::string> read() const;

private:
    SpilledText(int descriptor, std::size_t length) : descriptor(descriptor), length(length) {}

    int descriptor;
    std::size_t length;
};

}  // namespace clipmara
