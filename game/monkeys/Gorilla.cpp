/*
 * Turns the skill into a plunge and the next contact into a blast. The flag isUseSkil links the
 * two: usingSkil raises it, the base class reads it through skillInUse during the fall and the
 * landing, and onCollisionEnter lowers it after the blast. Apart from that, update starts a single
 * stop check once the landed gorilla has almost come to rest.
 */
#include "game/monkeys/Gorilla.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/objects/ShootingTree.h"

namespace canopy {

void Gorilla::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Gorilla;
    isUseSkil = false;
    if (trail) trail->emitting = false;
}

void Gorilla::usingSkil() {
    if (shootingTree) {
        shootingTree->drawMovingLine(transform().position());
        shootingTree->endMovingLine();
    }
    isUseSkil = true;
    Monkey::usingSkil();
    sampleFlight();
    // Braced for a hit, it does not plunge; the blast still comes at the next contact.
    if (playing("wing_02")) return;
    showEffect(effect.get());
    skillPose();
    if (trail) trail->emitting = true;
    // The old direction is dropped: speed 6 on any heading becomes 12 straight down.
    if (rigidbody) rigidbody->setVelocity(engine::Vec2{0, -1} * (rigidbody->velocity().length() * 2));
}

void Gorilla::onCollisionEnter(const engine::Collision2D& c) {
    if (state == MonkeyState::IDLE || state == MonkeyState::EXIT) return;
    hideEffect(effect.get());
    // This has to run while isUseSkil is still set, because the base picks the plunge's flight
    // line by it.
    Monkey::onCollisionEnter(c);
    if (!isUseSkil) return;
    if (shootingTree) shootingTree->endSubMovingLine(0);
    engine::Vec2 at = c.contacts.empty() ? transform().position().xy() : c.contacts.front();
    for (engine::Collider2D* hit : othersAround(at, circleSize)) {
        engine::Rigidbody2D* body = hit->attachedRigidbody();
        // With power 8 and mass 2, a body in direction (0.6, -0.8) gains (2.4, 3.2).
        engine::Vec2 d = (body->transform().position().xy() - at).normalized();
        // Everything goes up, even what lies right below the landing point.
        body->setVelocity(body->velocity() + engine::Vec2{d.x * power / body->mass(), std::fabs(d.y) * power / body->mass()});
    }
    isUseSkil = false;
}

void Gorilla::update() {
    Monkey::update();
    if (state != MonkeyState::COLL || isStopChack || !rigidbody) return;
    if (rigidbody->velocity().length() < 0.015f) startSequence(stopCheck());
}

// The base update leaves the gorilla out of its own exit rule, so this loop looks every half
// second until the speed is under exitSpeedCut.
engine::Sequence Gorilla::stopCheck() {
    isStopChack = true;  // it never starts again
    co_await engine::waitSeconds(0.5);
    while (rigidbody && rigidbody->velocity().length() >= exitSpeedCut) co_await engine::waitSeconds(0.5);
    if (state == MonkeyState::COLL) exit();
}

}  // namespace canopy
