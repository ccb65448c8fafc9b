/*
 * Displaces an object at random around the position it had when the shake began, then puts it back
 * there.
 */
#include "game/camera/CameraShake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace canopy {

void CameraShake::Shake() { startSequence(shakeSequence()); }

namespace {
// Draws from the square until a point falls inside the circle, which spreads points evenly: (0.9,
// 0.9) has squared length 1.62 and is drawn again.
engine::Vec2 insideUnitCircle() {
    for (;;) {
        engine::Vec2 p{engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1) return p;
    }
}
}  // namespace

engine::Sequence CameraShake::shakeSequence() {
    engine::Vec3 origin = transform().position();
    float timer = 0;
    while (timer <= time) {
        if (engine::Time::timeScale() == 0) {
            // Real time is needed here, as game time stands still at scale 0; the timer does not
            // advance either.
            co_await engine::waitRealtime(0.1);  // paused: hold still and look again
            continue;
        }
        // Offsets start from origin, so they do not add up. With size 0.15 and origin.y 0, r.y
        // -0.6 gives |-0.09| = 0.09.
        engine::Vec2 r = insideUnitCircle();
        // Never below its resting height: a rig at 0 only moves upwards.
        transform().setPosition(
            {origin.x + r.x * size, std::fabs(origin.y + r.y * size), transform().position().z});
        timer += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    transform().setPosition(origin);
}

}  // namespace canopy
