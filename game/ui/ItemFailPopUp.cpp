#include "game/ui/ItemFailPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/PlayerInfo.h"
#include "game/manager/StageManager.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void ItemFailPopUp::onShown() {
    if (PlayerInfo* profile = PlayerInfo::getInstance(); text && profile && !EditInformation::getInstance())
        text->text = profile->getLangugeString(Strings::LackOfTotem);
    if (StageUIManager* ui = StageUIManager::getInstance()) {
        ui->sortingBlind(transform().siblingIndex() - 1);
        if (shopButton) shopButton->setInteractable(ui->hasShop());
    }
    if (StageManager* stage = StageManager::getInstance()) stage->pause();
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
}

void ItemFailPopUp::onHidden() {
    if (StageUIManager* ui = StageUIManager::getInstance()) ui->sortingBlind(0);
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
}

void ItemFailPopUp::btnCallback(int number) {
    StageUIManager* ui = StageUIManager::getInstance();
    if (!ui) return;
    if (number == 0) {
        // Until the shop arrives there is nowhere to go.
        if (!ui->hasShop()) return;
        hide();
        ui->offBlind();
        ui->openPopup(POP::SHOP);
        if (ui->shopPopUp) ui->shopPopUp->btnCallback(-1);
    } else if (number == 1) {
        hide();
        if (ui->shopPopUp && ui->shopPopUp->isShown()) {
            ui->openPopup(POP::SHOP);
        } else if (ui->goonPopUp && ui->goonPopUp->isShown()) {
            ui->openPopup(POP::GOON);
        } else {
            ui->offBlind();
            ui->openPopup(POP::NONE);
            if (StageManager* stage = StageManager::getInstance()) stage->resume();
        }
    }
}

bool ItemFailPopUp::routerShowsThis() const { return stageRouterShows(POP::ITEMFAIL); }

}  // namespace canopy
