#include "game/objects/EffectPool.h"

namespace canopy {

EffectPool* EffectPool::getInstance() { return instance_; }

void EffectPool::awake() { instance_ = this; }

void EffectPool::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// The pools come with the effects issue; until then no scene holds an EffectPool.
void EffectPool::usingNormalEffect(engine::Vec2) {}
void EffectPool::usingBonusEffect(engine::Vec2) {}
void EffectPool::usingEffect(const std::string&, engine::Vec2, int) {}
void EffectPool::setSkilEffect() {}
void EffectPool::resetSkilEffect() {}

}  // namespace canopy
