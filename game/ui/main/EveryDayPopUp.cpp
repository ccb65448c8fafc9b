/*
 * Words the daily gift notice for a first or a later visit, and on button 0 closes it and gives
 * the menu back its free, undimmed state.
 */
#include "game/ui/main/EveryDayPopUp.h"

#include "engine/ui/Text.h"
#include "game/platform/LanguageText.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

void EveryDayPopUp::setGreeting(bool firstVisit) {
    if (body) body->text = LanguageText::get(firstVisit ? "daily.first" : "daily.body");
}

void EveryDayPopUp::btnCallback(int _index) {
    if (_index != 0) return;
    hide();
    if (MainManager* menu = MainManager::getInstance()) {
        // Without this the router would still name DAY, and routerShowsThis() would stay true.
        menu->openPopup(MainManager::MAIN_POP::NONE);
        menu->offBlind();
    }
}

bool EveryDayPopUp::routerShowsThis() const {
    MainManager* menu = MainManager::getInstance();
    return menu && menu->getNowPopUp() == MainManager::MAIN_POP::DAY;
}

}  // namespace canopy
