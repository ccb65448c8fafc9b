/*
 * Ends a stage with a timed banner that has no button actions. onShown pauses the stage and notes
 * whether it was cleared, banner picks the picture and waits, and its hide() leads to onHidden,
 * which opens the next pop-up.
 */
#include "game/ui/ClearPopUp.h"

#include "engine/core/GameObject.h"
#include "game/manager/StageManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/replay/ReplaySession.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void ClearPopUp::onShown() {
    isClear = false;
    if (StageManager* stage = StageManager::getInstance()) {
        stage->pause();
        isClear = stage->getState() == StageManager::StageState::CLEAR;
    }
    startSequence(banner());
}

engine::Sequence ClearPopUp::banner() {
    if (clearImage) clearImage->setActive(isClear);
    if (failImage) failImage->setActive(!isClear);
    // Real time, because onShown has paused the stage.
    co_await engine::waitRealtime(1.5);
    hide();
}

void ClearPopUp::onHidden() {
    StageUIManager* ui = StageUIManager::getInstance();
    StageManager* stage = StageManager::getInstance();
    if (!ui || !stage) return;
    if (!isClear) {
        ui->openPopup(POP::GOON);
        return;
    }
    PlayerInfo* profile = PlayerInfo::getInstance();
    int stageNumber = stage->getNowStageNumber();
    int reviews = profile ? profile->getReviewCount() : 0;
    // A watched replay is not the watcher's clear to ask about.
    bool askReview =
        !ReplaySession::watching() && ((stageNumber == 5 && reviews == 2) || (stageNumber == 10 && reviews == 1));
    // Clearing stage 5 with a review count of 2 asks, as does stage 10 with 1; stage 5 with 1 goes
    // to the result. A missing profile counts as 0 and never asks.
    ui->openPopup(askReview ? POP::REVIEW : POP::RESULT);
}

bool ClearPopUp::routerShowsThis() const { return stageRouterShows(POP::CLEAR) || stageRouterShows(POP::FAIL); }

}  // namespace canopy
