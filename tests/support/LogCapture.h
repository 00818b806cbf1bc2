#pragma once

#include "base/Log.h"

#include <string>

namespace clipmara::testing {

// Takes every log line for its lifetime, each followed by a line break, as standard error would.
class LogCapture {
public:
    LogCapture()
        : previous(Log::redirect([this](Log::Level, Log::Area, std::string_view line) {
              captured += line;
              captured += '\n';
          }))
    { }
    ~LogCapture() { Log::redirect(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& str() const { return captured; }

private:
    std::string captured;
    Log::Sink previous;
};

}  // namespace clipmara::testing
