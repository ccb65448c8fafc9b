#include "game/ui/ExitPopUp.h"

#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameManager.h"
#include "game/manager/PlayerInfo.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void ExitPopUp::onShown() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (text && profile && StageUIManager::getInstance() && !EditInformation::getInstance())
        text->text = profile->getLangugeString(Strings::ExitStage);
}

void ExitPopUp::btnCallback(int number) {
    StageUIManager* ui = StageUIManager::getInstance();
    if (number == 0) {
        sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
        offButtons();
        if (GameManager* gm = GameManager::getInstance()) gm->gotoMain(0.4f);
    } else if (number == 1) {
        hide();
        if (ui) {
            ui->openPopup(POP::NONE);
            ui->openPopup(POP::PAUSE);
        }
    }
}

bool ExitPopUp::routerShowsThis() const { return stageRouterShows(POP::EXIT); }

}  // namespace canopy
