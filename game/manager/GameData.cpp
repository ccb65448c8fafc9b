/*
 * Finds and caches the GameData component; when the search fails, getInstance() has
 * GameManager::getInstance() create the game-manager object if needed, then searches again.
 */
#include "game/manager/GameData.h"

#include "engine/core/SceneManager.h"
#include "game/manager/GameManager.h"

namespace canopy {

GameData* GameData::getInstance() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<GameData>(true);
    if (!instance_ && GameManager::getInstance()) instance_ = engine::SceneManager::findObjectOfType<GameData>(true);
    return instance_;
}

// Another instance's destruction leaves the cached pointer alone.
void GameData::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace canopy
