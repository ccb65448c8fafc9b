#pragma once
// Small helpers the stage pop-ups share: asking the stage HUD's router what is open, and the
// medium advert beside a pop-up.
#include "game/manager/Adapter.h"
#include "game/manager/StageUIManager.h"

namespace canopy {

inline bool stageRouterShows(StageUIManager::STAGE_POP pop) {
    StageUIManager* ui = StageUIManager::getInstance();
    return ui && ui->getNowPopUp() == pop;
}

inline void sendToPlatform(MESSAGE code) {
    if (Adapter* bus = Adapter::getInstance()) bus->send(code);
}

}  // namespace canopy
