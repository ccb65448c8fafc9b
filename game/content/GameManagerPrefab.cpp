/*
 * Defines one prefab, built on the first call and shared by later ones, whose builder attaches the
 * components in a fixed order.
 */
#include "game/content/GameManagerPrefab.h"

#include "engine/core/GameObject.h"
#include "game/content/GameContent.h"
#include "game/content/SoundContent.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/profile/PlayerInfo.h"

namespace canopy::content {

const engine::Prefab& gameManagerPrefab() {
    static const engine::Prefab prefab{"GameManager", [](engine::GameObject& root) {
                                           auto& data = root.addComponent<GameData>();
                                           // The result is not used here: a refused file is
                                           // logged, the template tables stay empty, and the
                                           // components below are still added.
                                           loadGameData(data);
                                           root.addComponent<GameManager>();
                                           root.addComponent<PlayerInfo>();
                                           addSoundManager(root);
                                       }};
    return prefab;
}

}  // namespace canopy::content
