/*
 * Shows, hides and reorders the black layer behind pop-ups, with the darkness kept in its image's
 * colour.
 */
#include "game/ui/DimmingLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace canopy {

void DimmingLayer::onBlind(float alpha) {
    if (auto* img = getComponent<engine::Image>()) img->color = {0, 0, 0, alpha};
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

void DimmingLayer::offBlind() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

// A caller passes its own sibling index minus one, which is -1 for a first child; the clamp turns
// that into 0.
void DimmingLayer::sortingBlind(int index) { transform().setSiblingIndex(std::max(0, index)); }

bool DimmingLayer::isShown() const { return gameObject().activeInHierarchy(); }

float DimmingLayer::alpha() const {
    auto* img = getComponent<engine::Image>();
    return img ? img->color.a : 0;
}

}  // namespace canopy
