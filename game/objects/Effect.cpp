#include "game/objects/Effect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace canopy {

void Effect::awake() { particle = gameObject().getComponentInChildren<engine::ParticleSystem>(true); }

void Effect::onEnable() {
    // Every emitter of the effect starts over, so a reused effect never shows its last run.
    for (engine::ParticleSystem* ps : gameObject().getComponentsInChildren<engine::ParticleSystem>()) {
        ps->stop(true);
        ps->play();
    }
    startSequence(backToPool());
}

engine::Sequence Effect::backToPool() {
    co_await engine::waitSeconds(waitTime);
    if (particle && particle->isPlaying()) co_await engine::waitSeconds(1.5);
    gameObject().setActive(false);
}

}  // namespace canopy
