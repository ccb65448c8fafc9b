#include "game/manager/SoundManager.h"

namespace canopy {

SoundManager* SoundManager::getInstance() { return instance_; }

void SoundManager::awake() { instance_ = this; }

void SoundManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// The clips and sources come with the sound issue; until then a scene holds no SoundManager
// and these are never reached.
void SoundManager::usingEffectSound(EffectSound) {}
void SoundManager::onBgm() {}
void SoundManager::offBgm() {}

}  // namespace canopy
