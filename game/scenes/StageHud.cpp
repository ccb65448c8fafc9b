#include "game/scenes/StageHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/manager/StageUIManager.h"

namespace canopy {

void buildStageHud(engine::Scene& s) {
    engine::GameObject& hud = s.createObject("StageUI");
    s.createObject("TargetEndPosition", &hud.transform());
    hud.addComponent<StageUIManager>();
}

}  // namespace canopy
