#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// Decides which process is Clipmara for this user and runtime directory: an exclusive lock (flock)
// on "clipmara.lock" in the runtime directory, held until the object (in practice the process)
// ends. Taken before anything else, so two starts can never both go on; the bus name and the show
// channel belong to whoever holds it.
class InstanceLock {
public:
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // $XDG_RUNTIME_DIR when it is an absolute path to a directory; otherwise "clipmara-<uid>" in
    // $TMPDIR (or /tmp), made private to the user. Empty when neither can be had.
    static std::filesystem::path runtimeDirectory(const Environment& environment);

    explicit InstanceLock(std::filesystem::path directory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock, or when no lock can be had at all (no runtime
    // directory, a file system without locks): there is nobody to defer to then.
    bool tryTake();
    // Tries until the lock is free or the bound has passed.
    bool waitFor(std::chrono::milliseconds bound);

    const std::filesystem::path& directory() const { return folder; }
    std::filesystem::path lockFile() const { return folder / "clipmara.lock"; }
    // Where the owner listens for "show yourself" (see ShowChannel).
    std::filesystem::path socketFile() const { return folder / "clipmara.socket"; }

private:
    std::filesystem::path folder;
    int descriptor = -1;
    bool held = false;
};

}  // namespace clipmara
