#include "game/objects/Ground.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/objects/EffectPool.h"

namespace canopy {

void Ground::onCollisionEnter(const engine::Collision2D& c) {
    if (c.relativeVelocity.length() <= kDustSpeed || c.contacts.empty()) return;
    auto* box = getComponent<engine::BoxCollider2D>();
    if (!box) return;
    // The top edge from the collider's own size, whatever the piece's scale.
    float top = transform().position().y + box->size().y * 0.5f;
    engine::Vec2 point = c.contacts.front();
    if (std::fabs(point.y - top) > kTopMargin) return;
    if (auto* fx = EffectPool::getInstance()) fx->usingDustEffect(point);
}

}  // namespace canopy
