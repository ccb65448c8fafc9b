/*
 * Speeds the monkey up along its heading and lightens its gravity when the skill is used.
 * isUseSkil stays set through the flight, and after the landing update clears it once the gravity
 * scale has reached 1.
 */
#include "game/monkeys/Macaca.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"

namespace canopy {

void Macaca::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Macaca;
}

void Macaca::usingSkil() {
    Monkey::usingSkil();
    if (playing("wing_02")) return;
    showEffect(effect.get());
    skillPose();
    if (rigidbody) {
        rigidbody->setGravityScale(0.5f);
        engine::Vec2 v = rigidbody->velocity();
        // The heading is kept and only the length grows: speed 4 becomes 10.
        rigidbody->setVelocity(v.normalized() * (v.length() * 2.5f));
    }
    if (auto* t = gameObject().getComponentInChildren<engine::TrailRenderer>(true)) t->emitting = true;
    isUseSkil = true;
}

void Macaca::update() {
    Monkey::update();
    // During the flight (THOW) nothing is added, so the halved gravity lasts until the landing.
    if (!isUseSkil || state == MonkeyState::THOW || !rigidbody) return;
    // Landed: gravity comes back over the following second.
    float g = rigidbody->gravityScale() + engine::Time::deltaTime();
    rigidbody->setGravityScale(g);
    if (g >= 1) isUseSkil = false;
}

void Macaca::onCollisionEnter(const engine::Collision2D& c) {
    if (state == MonkeyState::IDLE || state == MonkeyState::EXIT) return;
    hideEffect(effect.get());
    Monkey::onCollisionEnter(c);
    if (rigidbody) rigidbody->setGravityScale(1);
}

}  // namespace canopy
