/*
 * Words the start-over question and carries out the answer. onShown() takes the text from the
 * profile, or from the language table when the stage is played from the map tool. btnCallback()
 * goes back to the pause pop-up through the router, or leaves for a fresh run of the stage or for
 * the map tool.
 */
#include "game/ui/RetryPopUp.h"

#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/platform/LanguageText.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void RetryPopUp::onShown() {
    // With neither a profile nor the map tool the text stays as it was.
    if (PlayerInfo* profile = PlayerInfo::getInstance(); text && profile && !EditInformation::getInstance())
        text->text = profile->getLangugeString(Strings::RetryStage);
    else if (text && EditInformation::getInstance())
        text->text = LanguageText::get("maptool.retry");
}

void RetryPopUp::btnCallback(int number) {
    GameManager* gm = GameManager::getInstance();
    StageManager* stage = StageManager::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    if (!gm || !stage || !ui) return;
    if (number == 1) {
        stage->resume();
        hide();
        // The router's record is cleared before the pause pop-up is opened in its place.
        ui->openPopup(POP::NONE);
        ui->openPopup(POP::PAUSE);
    } else if (number == 0) {
        sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
        if (EditInformation::getInstance()) {
            gm->gotoMapTool();
            stage->resume();
            return;
        }
        // Locked first, so a second press cannot start another scene change.
        offButtons();
        gm->gotoStage(stage->getNowStageNumber(), 0.4f);
    }
}

bool RetryPopUp::routerShowsThis() const { return stageRouterShows(POP::RETRY); }

}  // namespace canopy
