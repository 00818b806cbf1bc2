#pragma once

#include <memory>
#include <utility>

namespace clipmara {

// Hands out callbacks that hold their owner weakly: once the owner (and with it this member) is
// gone, they do nothing.
class Lifetime {
public:
    template <typename Function> auto guard(Function function) const
    {
        return [alive = std::weak_ptr<const char>(token), function = std::move(function)](auto&&... arguments) {
            if (alive.lock())
                function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    std::shared_ptr<const char> token = std::make_shared<const char>('\0');
};

}  // namespace clipmara
