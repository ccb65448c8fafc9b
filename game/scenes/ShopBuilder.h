#pragma once
// Builds the shop pop-up under `parent` (a pop-up canvas of the main menu or the stage
// screen), hidden, and returns it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace canopy {

class ShopPopUp;
struct UiBuilder;

ShopPopUp& buildShopPopUp(UiBuilder& ui, engine::GameObject& parent);

}  // namespace canopy
