#pragma once
// What the start-up and service scenes share: a camera over stage background `background`
// (of GameData's backgrounds), the root interface canvas (1280x720 reference) and the event
// system. Returns the canvas.
#include <string>

#include "engine/core/Scene.h"

namespace canopy {

engine::GameObject& buildMenuBackdrop(engine::Scene& scene, int background, const std::string& canvasName);

}  // namespace canopy
