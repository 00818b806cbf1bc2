#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace clipmara {

// Tells observers that an observable property changed, so views can render again.
class ChangeNotifier {
public:
    using Token = std::size_t;

    Token subscribe(std::function<void()> observer)
    {
        observers.emplace_back(++lastToken, std::move(observer));
        return lastToken;
    }

    void unsubscribe(Token token)
    {
        std::erase_if(observers, [token](const auto& entry) { return entry.first == token; });
    }

    void notify() const
    {
        // A copy, so an observer may subscribe or unsubscribe while being told.
        const auto current = observers;
        for (const auto& [token, observer] : current)
            observer();
    }

private:
    std::vector<std::pair<Token, std::function<void()>>> observers;
    Token lastToken = 0;
};

}  // namespace clipmara
