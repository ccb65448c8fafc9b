/*
 * Tells the player that gold is short and leads on from there, in the main menu or in a stage.
 * onShown chooses the wording, lifts the dimming layer to just below the notice and pauses the
 * stage; onHidden sends the layer back to index 0. btnCallback hides the notice before it opens
 * the next pop-up, so the cleanup in onHidden is done before the next one sets itself up.
 */
#include "game/ui/ItemFailPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/StageManager.h"
#include "game/platform/LanguageText.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/StageRouter.h"
#include "game/ui/main/MainManager.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void ItemFailPopUp::onShown() {
    if (PlayerInfo* profile = PlayerInfo::getInstance(); text && profile && !EditInformation::getInstance())
        text->text = profile->getLangugeString(Strings::LackOfTotem);
    // Over the shop itself the way to more gold is its gold page, where the shop button leads.
    StageUIManager* hud = StageUIManager::getInstance();
    MainManager* main = hud ? nullptr : MainManager::getInstance();
    ShopPopUp* shop = hud ? hud->shopPopUp.get() : main ? main->shopPopUp.get() : nullptr;
    if (text && shop && shop->isShown()) text->text = LanguageText::get("shop.lack_gold");
    if (StageUIManager* ui = StageUIManager::getInstance()) {
        // With the notice at sibling index 7 the layer is sent to 6, which puts it over the
        // pop-ups the notice was opened from.
        ui->sortingBlind(transform().siblingIndex() - 1);
        if (shopButton) shopButton->setInteractable(ui->hasShop());
    } else if (MainManager* menu = MainManager::getInstance()) {
        menu->sortingBlind(transform().siblingIndex() - 1);
    }
    if (StageManager* stage = StageManager::getInstance()) stage->pause();
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
}

void ItemFailPopUp::onHidden() {
    if (StageUIManager* ui = StageUIManager::getInstance())
        ui->sortingBlind(0);
    else if (MainManager* menu = MainManager::getInstance())
        menu->sortingBlind(0);
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
}

void ItemFailPopUp::btnCallback(int number) {
    StageUIManager* ui = StageUIManager::getInstance();
    if (!ui) {
        // The main menu: the notice only comes from its shop, and goes back there.
        MainManager* menu = MainManager::getInstance();
        // Other numbers are dropped before hide(), so they cannot close the notice.
        if (!menu || (number != 0 && number != 1)) return;
        hide();
        if (number == 0) {
            menu->offBlind();
            menu->openPopup(MainManager::MAIN_POP::SHOP);
            if (menu->shopPopUp) menu->shopPopUp->btnCallback(-1);
        } else {
            menu->openPopup(MainManager::MAIN_POP::SHOP);
        }
        return;
    }
    if (number == 0) {
        // Tested before hide(), so that without a shop the notice stays open.
        if (!ui->hasShop()) return;
        hide();
        ui->offBlind();
        ui->openPopup(POP::SHOP);
        if (ui->shopPopUp) ui->shopPopUp->btnCallback(-1);
    } else if (number == 1) {
        hide();
        // The shop is tested first because the continue offer opens it without hiding itself: both
        // may be showing, and the shop is the one to go back to.
        if (ui->shopPopUp && ui->shopPopUp->isShown()) {
            ui->openPopup(POP::SHOP);
        } else if (ui->goonPopUp && ui->goonPopUp->isShown()) {
            ui->openPopup(POP::GOON);
        } else {
            ui->offBlind();
            ui->openPopup(POP::NONE);
            // Undoes the pause from onShown. The two branches above return to another pop-up and
            // leave the stage paused.
            if (StageManager* stage = StageManager::getInstance()) stage->resume();
        }
    }
}

bool ItemFailPopUp::routerShowsThis() const {
    if (MainManager* menu = MainManager::getInstance()) return menu->getNowPopUp() == MainManager::MAIN_POP::ITEMFAIL;
    return stageRouterShows(POP::ITEMFAIL);
}

}  // namespace canopy
