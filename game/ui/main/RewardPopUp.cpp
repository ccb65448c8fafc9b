#include "game/ui/main/RewardPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/manager/ImageNumberData.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

void RewardPopUp::setting(const std::string& _value) {
    if (clearSet) clearSet->setActive(true);
    if (failSet) failSet->setActive(false);
    // Seven characters or more do not fit the six slots: the gold is credited but not drawn.
    if (_value.size() >= 7) return;
    for (auto& slot : rewardTotemTextImages)
        if (slot) slot->gameObject().setActive(false);
    ImageNumberData* numbers = ImageNumberData::getInstance();
    for (std::size_t i = 0; i < _value.size() && i < rewardTotemTextImages.size(); ++i) {
        engine::Image* slot = rewardTotemTextImages[i].get();
        if (!slot) continue;
        slot->gameObject().setActive(true);
        if (numbers) slot->sprite = ImageNumberData::pictureOf(_value[i], numbers->mainStageNumbers);
    }
}

void RewardPopUp::onShown() {
    // The notice covers the options panel: the blind goes just below the notice.
    if (MainManager* menu = MainManager::getInstance()) menu->sortingBlind(transform().siblingIndex() - 1);
}

void RewardPopUp::onHidden() {
    if (MainManager* menu = MainManager::getInstance()) menu->sortingBlind(0);
}

void RewardPopUp::btnCallback(int _index) {
    if (_index != 0) return;
    hide();
    if (MainManager* menu = MainManager::getInstance()) menu->openPopup(MainManager::MAIN_POP::SIDE);
}

bool RewardPopUp::routerShowsThis() const {
    MainManager* menu = MainManager::getInstance();
    return menu && menu->getNowPopUp() == MainManager::MAIN_POP::REWARD;
}

}  // namespace canopy
