#pragma once

#include "base/Uuid.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace clipmara {

// The clipboard change the history window's last copy-back made, and the entry it put there. The
// history window notes it as it writes; the view model asks when a change arrives, so that a
// copy-back can move its entry up instead of being recorded anew. A copy of the same text made
// elsewhere is another change and is never taken for it.
class CopyBackNote {
public:
    void note(std::int64_t change, const Uuid& entry) { last = std::pair(change, entry); }

    // The entry copied back by this change, if it was one; asking uses the note up.
    std::optional<Uuid> take(std::int64_t change)
    {
        if (!last || last->first != change)
            return std::nullopt;
        const Uuid entry = last->second;
        last.reset();
        return entry;
    }

private:
    std::optional<std::pair<std::int64_t, Uuid>> last;
};

}  // namespace clipmara
