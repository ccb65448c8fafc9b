#include "engine/ui/ScalesWithInterface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScalesWithInterface::within(Vec2 size, Vec2 space, Vec2 room) {
    float s = factor_;
    if (room.x > 0 && size.x > 0 && space.x > 0) s = std::min(s, room.x * space.x / size.x);
    if (room.y > 0 && size.y > 0 && space.y > 0) s = std::min(s, room.y * space.y / size.y);
    return std::max(s, 1.0f);
}

void ScalesWithInterface::start() {
    if (auto* rect = getComponent<RectTransform>()) {
        designedPosition_ = rect->anchoredPosition;
        known_ = true;
    }
}

void ScalesWithInterface::update() {
    auto* rect = getComponent<RectTransform>();
    if (!rect) return;
    if (!known_) start();
    float s = factor_;
    if (RectTransform* parent = rect->parentRect(); parent && reach > 0)
        s = std::min(s, (share * parent->rect().w - margin) / reach);
    s = std::max(s, 1.0f);
    if (s == applied_) return;
    // The designed place is the one at size 1; a rule that moved the element since keeps its
    // own place, grown from there.
    if (applied_ > 0) designedPosition_ = rect->anchoredPosition * (1.0f / applied_);
    applied_ = s;
    rect->anchoredPosition = designedPosition_ * s;
    if (sizeToo) rect->setLocalScale({s, s, 1});
}

}  // namespace engine
