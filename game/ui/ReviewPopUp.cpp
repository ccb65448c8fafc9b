/*
 * Pauses the stage while asking for a review, then passes on to the result whichever button was
 * pressed. The answer also sets the profile's review count: 0 after accepting, one less after
 * putting it off.
 */
#include "game/ui/ReviewPopUp.h"

#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/StageManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

void ReviewPopUp::onShown() {
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
    if (StageManager* stage = StageManager::getInstance()) stage->pause();
    PlayerInfo* profile = PlayerInfo::getInstance();
    // In the map tool, or without a profile, the texts stay as they were.
    if (!profile || EditInformation::getInstance()) return;
    if (title) title->text = profile->getLangugeString(Strings::ReviewL);
    if (body) {
        std::string second = profile->getLangugeString(Strings::ReviewS2);
        body->text = profile->getLangugeString(Strings::ReviewS1);
        // A second part made of a lone line break counts as empty and is not added.
        if (second != "\n") body->text += "\n" + second;
    }
}

void ReviewPopUp::onHidden() { sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE); }

void ReviewPopUp::btnCallback(int number) {
    StageUIManager* ui = StageUIManager::getInstance();
    // Other numbers are turned away before anything is hidden.
    if (!StageManager::getInstance() || !Adapter::getInstance() || (number != 0 && number != 1)) return;
    // Hiding runs onHidden() at once, so its advert message goes out before the result opens.
    hide();
    if (ui) ui->openPopup(POP::RESULT);
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (number == 0) {
        sendToPlatform(MESSAGE::REVIEW);
        if (profile) profile->setReviewCount(0);
    } else if (profile) {
        profile->setReviewCount(profile->getReviewCount() - 1);
    }
}

bool ReviewPopUp::routerShowsThis() const { return stageRouterShows(POP::REVIEW); }

}  // namespace canopy
