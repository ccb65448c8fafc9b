#pragma once
// A list of actions run together, like a button's click or a scroll view's value change.
// Invoking runs a copy of the list, so an action may add or remove actions safely.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Action = std::function<void(Args...)>;
    void addListener(Action a) { actions_.push_back(std::move(a)); }
    void removeAllListeners() { actions_.clear(); }
    void add(Action a) { addListener(std::move(a)); }
    void removeAll() { removeAllListeners(); }
    int listenerCount() const { return static_cast<int>(actions_.size()); }
    void invoke(Args... args) const {
        auto copy = actions_;
        for (auto& a : copy)
            if (a) a(args...);
    }

private:
    std::vector<Action> actions_;
};

}  // namespace engine
