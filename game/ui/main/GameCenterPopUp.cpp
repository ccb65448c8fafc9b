/*
 * Opens the games-services panel together with a medium advert and passes its buttons on to the
 * social manager or the main menu. The advert goes away at the first button press or when the
 * panel hides, whichever comes first; isAdmobHide keeps the hide message from being sent twice.
 */
#include "game/ui/main/GameCenterPopUp.h"

#include "engine/core/GameObject.h"
#include "game/manager/Adapter.h"
#include "game/manager/SoundManager.h"
#include "game/platform/SocialManager.h"
#include "game/profile/PlayerInfo.h"

namespace canopy {

namespace {

void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void GameCenterPopUp::signInButtonOn() {
    setShown(signInButton, true);
    setShown(signOutButton, false);
}

// Hides both buttons, so a signed-in player sees neither of them.
void GameCenterPopUp::signOutButtonOn() {
    setShown(signInButton, false);
    setShown(signOutButton, false);
}

void GameCenterPopUp::hideMediumAdvert() {
    if (isAdmobHide) return;
    isAdmobHide = true;
    if (Adapter* bus = Adapter::getInstance()) bus->send(MESSAGE::ADMOB_MIDDLE_HIDE);
}

void GameCenterPopUp::onShown() {
    if (Adapter* bus = Adapter::getInstance()) bus->send(MESSAGE::ADMOB_MIDDLE_SHOW_RIGHT);
    // Cleared at each opening, or hideMediumAdvert() would take the new advert for one already
    // hidden.
    isAdmobHide = false;
    startOpening();
    if (SoundManager* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::MainSidePopup);
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (profile && profile->getIsSignIn())
        signOutButtonOn();
    else
        signInButtonOn();
    setShown(gameCenterImage[1], false);
    setShown(gameCenterImage[0], true);
}

void GameCenterPopUp::whenHidden() { hideMediumAdvert(); }

void GameCenterPopUp::btnCallback(int _index) {
    // Runs for any button number, so the advert is gone before another screen opens.
    hideMediumAdvert();
    MainManager* menu = MainManager::getInstance();
    switch (_index) {
        case 0:
            if (SocialManager* social = SocialManager::Instance()) social->SignIn(false, nullptr);
            break;
        case 2:
            // The menu's buttons 4 and 5 send the messages that show the achievements and the
            // leaderboards.
            if (menu) menu->btnCallback(4);
            break;
        case 3:
            if (menu) menu->btnCallback(5);
            break;
        default:
            break;
    }
}

}  // namespace canopy
