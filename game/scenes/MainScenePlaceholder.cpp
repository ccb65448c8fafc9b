#include "game/scenes/MainScenePlaceholder.h"

#include "engine/core/SceneManager.h"

namespace canopy {

void registerMainScenePlaceholder() {
    engine::SceneManager::registerScene("MainScene", [](engine::Scene& scene) { scene.createObject("MainMenu"); });
}

}  // namespace canopy
