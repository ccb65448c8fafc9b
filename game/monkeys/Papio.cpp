/*
 * Lets out a roar that pushes and wears down nearby bodies within 45 degrees of the monkey's
 * heading. The skill takes the effect out of the hierarchy, so the per-frame update has to carry
 * it along while it is active.
 */
#include "game/monkeys/Papio.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace canopy {

void Papio::awake() {
    Monkey::awake();
    monkeyType = MonkeyType::Papio;
}

void Papio::update() {
    Monkey::update();
    // The roar stays where it was let out of the monkey's hierarchy but rides along with it.
    if (effect && effect->gameObject().activeSelf()) effect->transform().setPosition(transform().position());
}

// A cone across zero splits in two: heading 20 spans -25 to 65, so angles below 65 or above 335
// pass; heading 350 passes below 35 or above 305. The edges themselves are excluded.
bool Papio::inCone(float a, float bodyAngle) {
    float lower = a - 45, upper = a + 45;
    if (lower < 0 || upper > 360) return bodyAngle < std::fmod(upper, 360.0f) || bodyAngle > std::fmod(lower + 360, 360.0f);
    return lower < bodyAngle && bodyAngle < upper;
}

void Papio::usingSkil() {
    Monkey::usingSkil();
    // The base has already run, so a tap during wing_02 spends the skill without a roar or push.
    if (playing("wing_02")) return;
    if (effect) {
        showEffect(effect.get());
        effect->transform().setParent(nullptr);
    }
    startSequence(waitSkillAnimation());
    skillPose();
    auto found = othersAround(transform().position().xy(), circleSize);
    if (found.empty()) return;
    float a = engine::wrapDegrees(transform().rotation());
    engine::Vec3 me = transform().position();
    for (engine::Collider2D* c : found) {
        // othersAround returns only colliders that have a body, so this needs no null check.
        engine::Rigidbody2D* body = c->attachedRigidbody();
        float bodyAngle = engine::wrapDegrees(engine::angleDegrees((body->transform().position() - me).xy()));
        if (!inCone(a, bodyAngle)) continue;
        pushBody(*body, power);
        wearDown(body->gameObject(), power);
    }
}

}  // namespace canopy
