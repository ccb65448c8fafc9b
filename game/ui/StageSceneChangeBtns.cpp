#include "game/ui/StageSceneChangeBtns.h"

#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"

namespace canopy {

void StageSceneChangeBtns::btnCallback(int number) {
    // The map tool's test play keeps to its own stage; its way out is the tool's.
    if (EditInformation::getInstance()) return;
    if (number == 0) beforeStage();
    if (number == 1) nextStage();
}

void StageSceneChangeBtns::nextStage() {
    GameManager* gm = GameManager::getInstance();
    if (gm && gm->getNowStageNumber() < GameData::maxStage) gm->gotoStage(gm->getNowStageNumber() + 1);
}

void StageSceneChangeBtns::beforeStage() {
    GameManager* gm = GameManager::getInstance();
    if (gm && gm->getNowStageNumber() > 1) gm->gotoStage(gm->getNowStageNumber() - 1);
}

}  // namespace canopy
