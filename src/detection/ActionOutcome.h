#pragma once

#include <cstdint>

namespace clipmara {

// What became of an action the user chose on the panel.
enum class ActionOutcome : std::uint8_t {
    done,  // carried out; also an action that had nothing to do or whose conversion failed
    notOpened,  // the desktop took neither the link nor the application
};

}  // namespace clipmara
