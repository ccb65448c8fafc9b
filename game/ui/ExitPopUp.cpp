/*
 * Asks for confirmation before leaving a stage or the main menu, and acts on the answer. onShown
 * picks the text for the place it was opened in; btnCallback picks the way out by which managers
 * exist, with StageUIManager taking precedence over MainManager. Staying in a stage leads back to
 * the pause menu, so the stage is not resumed on that path.
 */
#include "game/ui/ExitPopUp.h"

#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/platform/LanguageText.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/StageRouter.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void ExitPopUp::onShown() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (MainManager::getInstance()) {
        sendToPlatform(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
        if (text && profile) text->text = profile->getLangugeString(Strings::ExitMain);
        return;
    }
    // The map tool's wording comes from LanguageText and so needs no profile.
    if (text && profile && StageUIManager::getInstance() && !EditInformation::getInstance())
        text->text = profile->getLangugeString(Strings::ExitStage);
    else if (text && EditInformation::getInstance())
        text->text = LanguageText::get("maptool.exit");
}

void ExitPopUp::btnCallback(int number) {
    StageUIManager* ui = StageUIManager::getInstance();
    MainManager* menu = ui ? nullptr : MainManager::getInstance();
    GameManager* gm = GameManager::getInstance();
    if (number == 0) {
        sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
        // The pop-up is not hidden while the game leaves, so its buttons go off; otherwise a
        // second press would ask to leave again.
        offButtons();
        // In a stage: back to the menu; in the menu: the game's orderly quit. The map tool's
        // test play goes back to the tool, as its retry does: the menu has no way into it.
        if (gm && menu) {
            gm->exit();
        } else if (gm && EditInformation::getInstance()) {
            gm->gotoMapTool();
            // When opened from the pause menu, the stage is still paused at this point.
            if (StageManager* stage = StageManager::getInstance()) stage->resume();
        } else if (gm) {
            gm->gotoMain(0.4f);
        }
    } else if (number == 1) {
        hide();
        // No advert message on this path: the pause menu, reopened over a stopped game, does not
        // ask for the advert again.
        if (ui) {
            ui->openPopup(POP::NONE);
            ui->openPopup(POP::PAUSE);
        } else if (menu) {
            sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
            menu->openPopup(MainManager::MAIN_POP::NONE);
            menu->offBlind();
        }
    } else if (number == 2 && menu) {
        hide();
        sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
        if (gm) gm->gotoMoreGames();
        menu->openPopup(MainManager::MAIN_POP::NONE);
        menu->offBlind();
    }
}

bool ExitPopUp::routerShowsThis() const {
    if (MainManager* menu = MainManager::getInstance()) return menu->getNowPopUp() == MainManager::MAIN_POP::EXIT;
    return stageRouterShows(POP::EXIT);
}

}  // namespace canopy
