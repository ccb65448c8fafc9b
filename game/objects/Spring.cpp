/*
 * Animates a coil and its top plate for a moment after a body touches the trigger. The touch
 * yields a whole-number power, a timed sequence raises and clears the two phase flags, and the
 * per-frame update moves both parts while one of the flags is set. The sequence also writes exact
 * poses at each phase change, so uneven frame times leave no drift.
 */
#include "game/objects/Spring.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace canopy {

void Spring::onTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& g = other.gameObject();
    if (g.tag == "GroundObject" || g.tag == "ReflectionObject") return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    // Half of mass times speed, held to 1..10, then cut to a whole number: mass 2 at speed 7.5
    // gives power 7.
    float p = std::clamp(body->mass() * body->velocity().length() * 0.5f, 1.0f, 10.0f);
    animationStart(static_cast<int>(p));
}

void Spring::animationStart(int _power) {
    if (isAnimationPlaying) return;
    // Marked at once, so a second landing in the same frame is ignored too.
    isAnimationPlaying = true;
    power = _power;
    startSequence(springSequence());
}

void Spring::restPose() {
    if (upTransform) {
        engine::Vec3 p = upTransform->transform().localPosition();
        upTransform->transform().setLocalPosition({p.x, kRestHeight, p.z});
    }
    if (centerTransform) centerTransform->transform().setLocalScale({1, 1, 1});
}

engine::Sequence Spring::springSequence() {
    restPose();
    isSpringUp = true;
    co_await engine::waitSeconds(0.04);
    // The compressed pose, whatever the frames did on the way.
    float p = static_cast<float>(power);
    // At power 10 the coil shrinks to 1 - 0.075 * 10 = 0.25 and the plate drops from 0.2 to -0.1.
    if (centerTransform) centerTransform->transform().setLocalScale({1, 1 - scaleV * p, 1});
    if (upTransform) {
        engine::Vec3 at = upTransform->transform().localPosition();
        upTransform->transform().setLocalPosition({at.x, kRestHeight - positionV * p, at.z});
    }
    isSpringUp = false;
    isSpringDown = true;
    co_await engine::waitSeconds(0.02);
    restPose();
    isSpringDown = false;
    isAnimationPlaying = false;
}

void Spring::update() {
    if (!isSpringUp && !isSpringDown) return;
    // Squeezing runs at -25 units per power unit and second, the release twice as fast back.
    float rate = isSpringUp ? -25.0f : 50.0f;
    // Both phases cover the same travel: 25 * 0.04 s down equals 50 * 0.02 s back up.
    float dt = engine::Time::deltaTime();
    float p = static_cast<float>(power);
    if (upTransform) {
        engine::Vec3 at = upTransform->transform().localPosition();
        upTransform->transform().setLocalPosition({at.x, at.y + positionV * p * dt * rate, at.z});
    }
    if (centerTransform) {
        engine::Vec3 sc = centerTransform->transform().localScale();
        centerTransform->transform().setLocalScale({sc.x, sc.y + scaleV * p * dt * rate, sc.z});
    }
}

}  // namespace canopy
