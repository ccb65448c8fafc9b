#pragma once
// One pooled effect object. Switching it on restarts its particles; once they are done it
// switches itself off again, back into its pool (effects are never destroyed during play).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class ParticleSystem;
}

namespace canopy {

class Effect : public engine::Component {
public:
    float waitTime = 1;  // seconds the effect plays before it is looked at again

    void awake() override;
    void onEnable() override;
    engine::ParticleSystem* getParticle() const { return particle.get(); }

private:
    engine::Sequence backToPool();
    engine::Ref<engine::ParticleSystem> particle;
};

}  // namespace canopy
