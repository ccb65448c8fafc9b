/*
 * Runs the pause menu. Opening it pauses the stage and matches the switches to the profile; a
 * switch button changes the profile and then redraws from it, so the menu keeps no copy of the
 * settings. Leaving and retrying open their confirmations with the stage still paused, and
 * resuming is the one choice here that starts it again.
 */
#include "game/ui/PausePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/manager/StageManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

namespace {
void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
}  // namespace

void PausePopUp::onShown() {
    // Only a pause taken while the game ran brings the medium advert.
    if (engine::Time::deltaTime() != 0) sendToPlatform(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
    // Must follow the test above, which needs the clock as it was before this pause. On the way
    // back from the exit confirmation the time step is already 0, so no second advert is asked
    // for.
    if (StageManager* stage = StageManager::getInstance()) stage->pause();
    showSwitches();
}

void PausePopUp::showSwitches() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    setShown(bgmOnButton, profile->getIsBgm());
    setShown(bgmOffButton, !profile->getIsBgm());
    setShown(effectOnButton, profile->getIsEffect());
    setShown(effectOffButton, !profile->getIsEffect());
}

void PausePopUp::btnCallback(int number) {
    if (!Adapter::getInstance()) return;
    StageUIManager* ui = StageUIManager::getInstance();
    PlayerInfo* profile = PlayerInfo::getInstance();
    switch (number) {
        case 0:
            if (!profile) break;
            if (profile->getIsBgm())
                profile->offBgm();
            else
                profile->onBgm();
            showSwitches();
            break;
        case 1:
            if (!profile) break;
            if (profile->getIsEffect())
                profile->offEffect();
            else
                profile->onEffect();
            showSwitches();
            break;
        case 2:
            hide();
            if (ui) ui->openPopup(POP::EXIT);
            break;
        case 3:
            hide();
            if (ui) ui->openPopup(POP::RETRY);
            break;
        case 4:
            // The advert from onShown is taken down only on resuming; buttons 2 and 3 leave it up.
            sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
            if (StageManager* stage = StageManager::getInstance()) stage->resume();
            hide();
            if (ui) {
                ui->offBlind();
                ui->openPopup(POP::NONE);
            }
            break;
        default:
            break;
    }
}

}  // namespace canopy
