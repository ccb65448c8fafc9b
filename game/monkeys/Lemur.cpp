/*
 * Uses the tail's box collider as the skill's switch and weapon. usingSkil enables it, update
 * turns it and disables it when the spin is over, and onTriggerEnter pushes away the bodies met
 * and wears down bricks. The pose runs separately in skillEnding, timed by the length of the clip.
 */
#include "game/monkeys/Lemur.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace canopy {

void Lemur::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Lemur;
    tail = gameObject().getComponentInChildren<engine::BoxCollider2D>(true);
    if (tail) tail->setEnabled(false);
}

void Lemur::usingSkil() {
    Monkey::usingSkil();
    if (playing("wing_02")) return;
    if (skeletonAnim && !playing("skill")) {
        skeletonAnim->clearTrack(0);
        skeletonAnim->setAnimation(0, "skill", false);
        isPossibleSkil = false;
    }
    startSequence(skillEnding());
    if (tail) tail->setEnabled(true);
}

engine::Sequence Lemur::skillEnding() {
    if (!skeletonAnim) co_return;
    co_await engine::waitSeconds(skeletonAnim->animationDuration("skill"));
    if (!skeletonAnim) co_return;
    // A lemur that landed during the spin goes to the landing pose, one still in the air back to
    // flying.
    if (state == MonkeyState::COLL)
        skeletonAnim->setAnimation(0, "wing_02", false);
    else
        skeletonAnim->setAnimation(0, "wing_01", true);
}

void Lemur::update() {
    Monkey::update();
    if (!tail || !tail->enabled()) return;
    // One spin: the clock is never reset, so a lemur spins its tail once.
    float dt = engine::Time::deltaTime();
    skilTime += dt;
    // 720 degrees a second for half a second makes one full turn.
    tail->transform().rotate(-720.0f * dt);
    if (skilTime >= 0.5f) tail->setEnabled(false);
}

void Lemur::onTriggerEnter(engine::Collider2D& other) {
    if (state == MonkeyState::IDLE || state == MonkeyState::EXIT) return;
    Monkey::onTriggerEnter(other);
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || body == rigidbody.get() || !tail || !rigidbody) return;
    // The push follows the tail's angle plus the monkey's: 60 and 30 give 90, straight up.
    float a = engine::wrapDegrees(tail->transform().rotation()) + engine::wrapDegrees(transform().rotation());
    engine::Vec2 d = engine::rotateDegrees({1, 0}, a);
    // A lemur of mass 2 with power 3 adds 3 to the speed of a body of mass 2, but only 1 to one of
    // mass 6.
    body->setVelocity(body->velocity() + d * (rigidbody->mass() * power / body->mass()));
    wearDown(body->gameObject(), power);
}

}  // namespace canopy
