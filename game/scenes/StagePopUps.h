#pragma once
#include "game/scenes/UiBuilder.h"

namespace canopy {

class StageUIManager;

// Builds the stage pop-ups into `container` (above the HUD, the dimming layer first) and
// hands them to the router.
void buildStagePopUps(UiBuilder& b, engine::GameObject& container, StageUIManager& router);

}  // namespace canopy
