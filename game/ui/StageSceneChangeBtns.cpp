#include "game/ui/StageSceneChangeBtns.h"

#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"

namespace canopy {

void StageSceneChangeBtns::start() {
    // The map tool's test play keeps to its own stage; its way out is the tool's.
    if (EditInformation::getInstance()) gameObject().setActive(false);
}

void StageSceneChangeBtns::btnCallback(int number) {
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
