/*
 * Moves an element between its starting height and a peak, using the absolute value of a sine.
 */
#include "game/ui/main/Bob.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace canopy {

void Bob::start() {
    if (auto* r = getComponent<engine::RectTransform>()) baseY_ = r->anchoredPosition.y;
}

void Bob::update() {
    auto* r = getComponent<engine::RectTransform>();
    if (!r || period <= 0) return;
    // The absolute value doubles the rate: with period 0.9 and speed 1 the element touches its
    // base every 0.45 seconds.
    const double phase = engine::Time::realtime() * speed / period * 2 * 3.14159265358979;
    r->anchoredPosition.y = baseY_ + height * static_cast<float>(std::abs(std::sin(phase)));
}

}  // namespace canopy
