/*
 * Moves an object along keyed positions: play() or onEnable() picks a state and sets the clock,
 * update() advances it, and both routes pose through apply(), which needs current_ to be a valid
 * index.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

bool Animator::play(const std::string& state, float normalizedTime) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != state) continue;
        current_ = static_cast<int>(i);
        time_ = normalizedTime * states[i].duration;
        apply();
        return true;
    }
    return false;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states[static_cast<std::size_t>(current_)].name : none;
}

void Animator::onEnable() {
    if (!states.empty()) play(states.front().name);
}

void Animator::update() {
    if (current_ < 0) return;
    time_ += Time::deltaTime();
    apply();
}

void Animator::apply() {
    const State& s = states[static_cast<std::size_t>(current_)];
    if (s.keys.empty()) return;
    float t = time_;
    if (s.loop && s.duration > 0) t = std::fmod(t, s.duration);
    // `a` trails `b` until `b` is the first key at or after t. Before the first key and past the
    // last, both end on the same key.
    const Key* a = &s.keys.front();
    const Key* b = a;
    for (const Key& k : s.keys) {
        b = &k;
        if (k.t >= t) break;
        a = &k;
    }
    // Coinciding keys give u = 1 instead of a division by zero. With keys at 1 and 3, t = 1.5
    // gives u = 0.25.
    float u = b->t > a->t ? std::clamp((t - a->t) / (b->t - a->t), 0.0f, 1.0f) : 1.0f;
    transform().setLocalPosition(a->position + (b->position - a->position) * u);
}

}  // namespace engine
