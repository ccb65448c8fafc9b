#include "game/camera/CameraShake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/platform/PlayerOptions.h"

namespace canopy {

void CameraShake::Shake() { startSequence(shakeSequence()); }

// With reduced motion the cameras below draw as if the rig stood still; everything else (what
// is in view, where a touch lands) goes by the shaken rig, so the play is the same either way.
void CameraShake::showStill(engine::Vec2 shaken) {
    const engine::Vec2 offset = PlayerOptions::reducedMotion() ? engine::Vec2{} - shaken : engine::Vec2{};
    for (engine::Camera* cam : gameObject().getComponentsInChildren<engine::Camera>()) cam->drawOffset = offset;
}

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
            co_await engine::waitRealtime(0.1);  // paused: hold still and look again
            continue;
        }
        engine::Vec2 r = insideUnitCircle();
        // Never below its resting height: a rig at 0 only moves upwards.
        transform().setPosition({origin.x + r.x * size, std::fabs(origin.y + r.y * size), transform().position().z});
        showStill(transform().position().xy() - origin.xy());
        timer += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    transform().setPosition(origin);
    showStill({});
}

}  // namespace canopy
