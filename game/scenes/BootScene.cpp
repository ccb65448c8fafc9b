/*
 * Registers a builder that makes one object and leaves the rest of the work to its VelkoraScene
 * component.
 */
#include "game/scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/platform/VelkoraScene.h"

namespace canopy {

void registerBootScene() {
    engine::SceneManager::registerScene("BootScene",
                                        [](engine::Scene& s) { s.createObject("Boot").addComponent<VelkoraScene>(); });
}

}  // namespace canopy
