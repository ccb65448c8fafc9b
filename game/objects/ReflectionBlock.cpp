/*
 * Builds one collider over a row of pads and then corrects the speed of bodies that hit it, first
 * damping a repeated low bounce and then applying the cap to the result.
 */
#include "game/objects/ReflectionBlock.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/manager/SoundManager.h"
#include "game/objects/Spring.h"

namespace canopy {

// The pads must already be children, one unit apart with the first at the origin. Four pads give a
// width of 4 and an offset of 1.5, covering -0.5 to 3.5. Each call adds another collider, so call
// it once.
void ReflectionBlock::addColliderComponent() {
    auto springs = gameObject().getComponentsInChildren<Spring>(true);
    float n = static_cast<float>(springs.size());
    auto& box = gameObject().addComponent<engine::BoxCollider2D>();
    box.setSize({n, 1});
    box.setOffset({(n - 1) * 0.5f, 0});
    if (!springs.empty()) box.setMaterial(springs.front()->material);
    springs_.assign(springs.begin(), springs.end());
}

void ReflectionBlock::onCollisionEnter(const engine::Collision2D& c) {
    engine::GameObject& other = *c.gameObject;
    if (other.tag == "GroundObject") return;
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::CrashReflection);
    engine::Rigidbody2D* body = c.rigidbody;
    if (!body) return;
    // The same object bouncing again with little sideways speed loses a third of its speed,
    // so a body never hops on a pad for ever.
    if (other.name == collObjectName && std::fabs(c.relativeVelocity.x) < 0.5f)
        body->setVelocity(body->velocity() * kRepeatDamping);
    else
        collObjectName = other.name;
    engine::Vec2 v = body->velocity();
    // The cap keeps the direction: (12, 16) has length 20 and becomes (6, 8).
    if (v.length() > kMaxSpeed) body->setVelocity(v.normalized() * kMaxSpeed);
}

}  // namespace canopy
