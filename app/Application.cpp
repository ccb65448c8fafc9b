#include "app/Application.h"

#include <cstdio>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"

namespace canopy {
int Application::run(int, char**) {
    engine::SceneManager::registerScene("Empty", [](engine::Scene&) {});
    engine::SceneManager::loadNow("Empty");
    for (int i = 0; i < 10; ++i) engine::GameLoop::frame(1.0f / 60.0f);
    return 0;
}
}  // namespace canopy
