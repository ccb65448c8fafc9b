#pragma once
#include "game/scenes/UiBuilder.h"

namespace canopy {

class ExitPopUp;
class ItemFailPopUp;
class StageUIManager;
class TutorialPopUp;

// Builds the stage pop-ups into `container` (above the HUD, the dimming layer first) and
// hands them to the router.
void buildStagePopUps(UiBuilder& b, engine::GameObject& container, StageUIManager& router);

// The pop-ups the main menu shares with the stage screen, built the same way (hidden).
ExitPopUp& buildExitPopUp(UiBuilder& b, engine::GameObject& container);
ItemFailPopUp& buildItemFailPopUp(UiBuilder& b, engine::GameObject& container);
TutorialPopUp& buildTutorialPopUp(UiBuilder& b, engine::GameObject& container);

}  // namespace canopy
