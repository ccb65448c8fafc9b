/*
 * Turns a monkey's flight into a steep dive. The skill ends the trail at the turning point,
 * gathers the colliders around it, replaces the velocity with a fixed slant, and then pushes and
 * wears down the bodies below.
 */
#include "game/monkeys/Nasalis.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/ShootingTree.h"

namespace canopy {

void Nasalis::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Nasalis;
}

// Mirrors the angle for leftward flight: with -60, vx = 3 gives -60 (down right) and vx = -3 gives
// -180 + 60 = -120 (down left). Zero counts as rightward.
engine::Vec2 Nasalis::diveDirection(float vx, float a) {
    return engine::rotateDegrees({1, 0}, vx < 0 ? -180.0f - a : a);
}

void Nasalis::usingSkil() {
    if (shootingTree) shootingTree->drawMovingLine(transform().position());
    isUseSkil = true;
    if (shootingTree) shootingTree->endMovingLine();
    Monkey::usingSkil();
    skillPose();
    startSequence(waitSkillAnimation());
    engine::Vec3 me = transform().position();
    // Taken before the dive changes the monkey's course; the monkey's own collider counts.
    auto found = engine::Physics2D::of(gameObject().scene()).queryCircle(me.xy(), distance);
    if (rigidbody) rigidbody->setVelocity(diveDirection(rigidbody->velocity().x, angle) * (speed * 1.5f));
    if (found.size() < 2) return;
    for (engine::Collider2D* c : found) {
        engine::Rigidbody2D* body = c->attachedRigidbody();
        // Unlike othersAround, this query also returns colliders without a body and the monkey's
        // own parts.
        if (!body || body == rigidbody.get() || c->gameObject().transform().isChildOf(transform())) continue;
        float a = engine::wrapDegrees(engine::angleDegrees((body->transform().position() - me).xy()));
        if (a <= 225 || a >= 315) continue;  // only the quarter right below it
        pushBody(*body, power);
        wearDown(body->gameObject(), power);
    }
}

void Nasalis::onCollisionEnter(const engine::Collision2D& c) {
    // Contacts in the queue or during the escape are dropped before the base can act on them.
    if (state == MonkeyState::IDLE || state == MonkeyState::EXIT) return;
    Monkey::onCollisionEnter(c);
}

}  // namespace canopy
