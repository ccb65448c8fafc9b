/*
 * Runs the shop in both scenes: a StageUIManager, where there is one, takes precedence over the
 * MainManager. Button presses go through btnCallback, which ends by redrawing the counters from
 * PlayerInfo. Item offers are paid for here inside a ProfileTransaction, while gold packs are just
 * requested over the Adapter. onShown and onHidden belong together: in the stage scene the first
 * moves the blind and stops the result's stars, and the second puts them back and resumes the
 * stage.
 */
#include "game/ui/main/ShopPopUp.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/platform/ConstantData.h"
#include "game/platform/services/InappManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/ProfileTransaction.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

using MAIN_POP = MainManager::MAIN_POP;
using STAGE_POP = StageUIManager::STAGE_POP;

void ShopPopUp::start() {
    // The counters are drawn once before the shop is first shown.
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    changeGoldTotemImageText(profile->getGold());
    changeEarthQuakeImageText(profile->getItem(ITEM::EarthQuake));
    changeSnowStormImageText(profile->getItem(ITEM::SnowStorm));
    changeTargetAcquisitionImageText(profile->getItem(ITEM::TargetAcquisition));
}

// The page has no field of its own: the active flag of itemSet, set by showPage, is the state.
bool ShopPopUp::isItemPage() const { return itemSet && itemSet->activeSelf(); }

void ShopPopUp::showPage(bool items) {
    if (itemSet) itemSet->setActive(items);
    if (totemSet) totemSet->setActive(!items);
}

void ShopPopUp::btnCallback(int _number) {
    // Pack buttons count downwards from -10, and -10 - _number turns them into an index: -10 gives
    // 0, -13 gives 3 and -15 gives 5, the last of the six packs.
    if (_number <= -10 && _number >= -10 - (kPackCount - 1)) {
        if (Adapter* bus = Adapter::getInstance()) bus->send(MESSAGE::INAPP_PURCHASE, -10 - _number);
    } else if (_number == -1) {
        showPage(false);
    } else if (_number == 1) {
        showPage(true);
    } else if (_number >= 11 && _number <= 15) {
        // The offers are matched by their button value, not by position, since kOffers is not in
        // button order: button 12 is the fourth entry.
        for (const Offer& o : kOffers)
            if (o.button == _number) buy(o);
    } else if (_number == 999) {
        hide();
    }
    refresh();
}

// Pays the price, then adds the offer's count of each kind flagged in items. Button 12, for
// example, costs 6500 and adds 12 of all three, while button 11 costs 450 and adds 3 of the first
// kind. The loop index is cast to ITEM, so the flags must stay in ITEM order.
void ShopPopUp::buy(const Offer& offer) {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    // The gold and the items in one write: a purchase is wholly made or not at all.
    ProfileTransaction purchase(*profile);
    if (profile->useGold(offer.price)) {
        for (int i = 0; i < 3; ++i)
            if (offer.items[static_cast<std::size_t>(i)]) profile->buyItme(static_cast<ITEM>(i), offer.count);
        purchase.commit();  // when the save fails, all is undone and the player told
        return;
    }
    // Reached when useGold refuses the price: no item was added, and the transaction is committed
    // before the notice opens.
    purchase.commit();
    // Not enough gold: the notice over the shop.
    if (StageUIManager* hud = StageUIManager::getInstance())
        hud->openPopup(STAGE_POP::ITEMFAIL);
    else if (MainManager* menu = MainManager::getInstance())
        menu->openPopup(MAIN_POP::ITEMFAIL);
}

void ShopPopUp::refresh() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    changeEarthQuakeImageText(profile->getItem(ITEM::EarthQuake));
    changeSnowStormImageText(profile->getItem(ITEM::SnowStorm));
    changeTargetAcquisitionImageText(profile->getItem(ITEM::TargetAcquisition));
    changeGoldTotemImageText(profile->getGold());
}

// Gold is shown in two forms, as grouped text and as digit pictures. An empty slot list or a null
// first slot skips the pictures, but the text has been set by then.
void ShopPopUp::changeGoldTotemImageText(int _number) {
    if (goldText) goldText->text = GameManager::cut3CountString(std::to_string(_number));
    if (goldTotemTextImages.empty() || !goldTotemTextImages.front()) return;
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::rightAligned(goldTotemTextImages, _number, numbers->stageScoreNumbers,
                                      ImageNumberData::Grouping{goldPitch, goldGap});
}

namespace {

// Stock above kMaxStockShown is drawn as that limit, so 1200 appears as 999; the amount in the
// profile is not touched.
void drawStock(const ShopPopUp::Slots& slots, int number) {
    if (slots.empty() || !slots.front()) return;
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::rightAligned(slots, std::min(number, ShopPopUp::kMaxStockShown), numbers->shopItemNumbers);
}

}  // namespace

void ShopPopUp::changeEarthQuakeImageText(int _number) { drawStock(earthQuakeNumbers, _number); }
void ShopPopUp::changeSnowStormImageText(int _number) { drawStock(snowStormNumbers, _number); }
void ShopPopUp::changeTargetAcquisitionImageText(int _number) { drawStock(targetAcquisitionNumbers, _number); }

namespace {

// The result's stars are animated rigs; they would draw over the shop.
void resultStarsAnimate(StageUIManager& hud, bool on) {
    if (!hud.resultPopup) return;
    for (auto& star : hud.resultPopup->stars)
        if (star && star->gameObject().activeInHierarchy()) star->setEnabled(on);
}

}  // namespace

void ShopPopUp::onShown() {
    // Always the gold page first (with the button sound and fresh counters).
    press(-1);
    // Price texts and product ids are paired by index, and the shorter of the two lists ends the
    // loop.
    for (std::size_t i = 0; i < purchaseGoldButtons.size() && i < ConstantData::INAPP_PIDS.size(); ++i)
        if (purchaseGoldButtons[i]) purchaseGoldButtons[i]->text = InappManager::GetPrice(ConstantData::INAPP_PIDS[i]);
    StageUIManager* hud = StageUIManager::getInstance();
    // In the main menu the work ends here; the rest deals with the blind and the result of the
    // stage scene.
    if (!hud) return;
    if (hud->Blind) {
        // Remembered before the blind moves to just below the shop, because onHidden needs the old
        // place to put it back.
        blindSortingIndex = hud->Blind->transform().siblingIndex();
        hud->sortingBlind(transform().siblingIndex() - 1);
    }
    if (hud->resultPopup && hud->resultPopup->isShown()) {
        // The result stays the open pop-up: the back key acts on it, not on the shop.
        hud->openPopup(STAGE_POP::RESULT);
        resultStarsAnimate(*hud, false);
    }
}

// In the stage scene the item and gold displays are refreshed first, since purchases may have
// changed them, and the stage is resumed before the pop-up underneath is recorded again.
void ShopPopUp::onHidden() {
    if (StageUIManager* hud = StageUIManager::getInstance()) {
        hud->sortingBlind(blindSortingIndex);
        hud->changeItemSet();
        hud->changeGoldText();
        if (StageManager* stage = StageManager::getInstance()) stage->resume();
        // What still lies under the shop becomes the recorded pop-up again: GoonPopUp is checked
        // first, then the result, whose stars are switched back on.
        if (hud->goonPopUp && hud->goonPopUp->isShown()) {
            hud->openPopup(STAGE_POP::GOON);
        } else if (hud->resultPopup && hud->resultPopup->isShown()) {
            hud->openPopup(STAGE_POP::RESULT);
            resultStarsAnimate(*hud, true);
        } else {
            hud->openPopup(STAGE_POP::NONE);
            // The blind is turned off just in this branch, as the other two leave a pop-up showing
            // that still uses it.
            hud->offBlind();
        }
        return;
    }
    if (MainManager* menu = MainManager::getInstance()) {
        menu->openPopup(MAIN_POP::NONE);
        menu->offBlind();
        menu->changeGoldText();
    }
}

// Gives false while the shop lies over a shown result, because onShown has recorded RESULT there
// instead of SHOP.
bool ShopPopUp::routerShowsThis() const {
    if (StageUIManager* hud = StageUIManager::getInstance()) return hud->getNowPopUp() == STAGE_POP::SHOP;
    MainManager* menu = MainManager::getInstance();
    return menu && menu->getNowPopUp() == MAIN_POP::SHOP;
}

}  // namespace canopy
