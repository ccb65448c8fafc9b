#pragma once
// Builders of the main menu's pop-ups, each hidden under `parent` (the menu's pop-up canvas):
// the daily gift notice, the options and games-services side panels, the coupon reward
// notice, and the menu's dress of the exit confirmation and the tutorial viewer.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace canopy {

class EveryDayPopUp;
class ExitPopUp;
class GameCenterPopUp;
class OptionPopUp;
class RewardPopUp;
class TutorialPopUp;
struct UiBuilder;

EveryDayPopUp& buildEveryDayPopUp(UiBuilder& ui, engine::GameObject& parent);
OptionPopUp& buildOptionPopUp(UiBuilder& ui, engine::GameObject& parent);
GameCenterPopUp& buildGameCenterPopUp(UiBuilder& ui, engine::GameObject& parent);
RewardPopUp& buildRewardPopUp(UiBuilder& ui, engine::GameObject& parent);
// The stage screen's exit confirmation with the menu's more-games button, and its tutorial
// viewer with a button per set.
ExitPopUp& buildMenuExitPopUp(UiBuilder& ui, engine::GameObject& parent);
TutorialPopUp& buildMenuTutorialPopUp(UiBuilder& ui, engine::GameObject& parent);

}  // namespace canopy
