#pragma once
// A small animation controller for an object's own transform: named states, each a clip of
// keyed local positions (linear between keys, held after the last one unless it loops).
// Enabling the controller enters its first state from the start; play() jumps to a state at a
// point of its length. Time is the scaled game time, so a paused game holds the pose.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class Animator : public Component {
public:
    struct Key {
        float t = 0;
        Vec3 position;
    };
    struct State {
        std::string name;
        float duration = 1;
        bool loop = true;
        std::vector<Key> keys;  // sorted by t
    };
    std::vector<State> states;

    // Unknown names change nothing (false).
    bool play(const std::string& state, float normalizedTime = 0);
    // Empty when no state is entered.
    const std::string& currentState() const;
    float stateTime() const { return time_; }

    void onEnable() override;
    void update() override;

private:
    void apply();
    int current_ = -1;
    float time_ = 0;
};

}  // namespace engine
