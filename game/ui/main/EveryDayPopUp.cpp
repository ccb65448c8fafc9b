/*
 * Closes the notice on button 0, then frees the menu's router and lifts its dimming; any other
 * button number is ignored.
 */
#include "game/ui/main/EveryDayPopUp.h"

#include "game/ui/main/MainManager.h"

namespace canopy {

void EveryDayPopUp::btnCallback(int _index) {
    if (_index != 0) return;
    hide();
    if (MainManager* menu = MainManager::getInstance()) {
        menu->openPopup(MainManager::MAIN_POP::NONE);
        menu->offBlind();
    }
}

bool EveryDayPopUp::routerShowsThis() const {
    MainManager* menu = MainManager::getInstance();
    return menu && menu->getNowPopUp() == MainManager::MAIN_POP::DAY;
}

}  // namespace canopy
