#include "game/manager/SoundManager.h"

#include "engine/core/SceneManager.h"

namespace canopy {

SoundManager* SoundManager::getInstance() { return engine::SceneManager::findObjectOfType<SoundManager>(); }

// The clips and sources come with the sound issue; until then a scene holds no SoundManager
// and these are never reached.
void SoundManager::usingEffectSound(EffectSound) {}
void SoundManager::onBgm() {}
void SoundManager::offBgm() {}

}  // namespace canopy
