#pragma once

#include "ports/Notifier.h"

#include <string>
#include <vector>

namespace clipmara {

// Keeps what it was asked to tell, for tests.
class MemoryNotifier final : public Notifier {
public:
    struct Message {
        std::string summary;
        std::string body;
        bool operator==(const Message&) const = default;
    };

    void notify(const std::string& summary, const std::string& body) override { messages.push_back({summary, body}); }

    std::vector<Message> messages;
};

}  // namespace clipmara
