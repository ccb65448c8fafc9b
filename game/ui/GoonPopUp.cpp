/*
 * Offers another go after a failed stage and carries out the choice. onShown puts the stage in the
 * GOON state, chooses one of two advert buttons by the number of continues already taken, and
 * fills in the price and the player's gold. Button 2 pays, raises that count and hands over to
 * goonStage; the raised count also moves price() along its table. An advert button only sends a
 * request and goes off until onRewardButton turns it on again.
 */
#include "game/ui/GoonPopUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/StageManager.h"
#include "game/objects/ShootingTree.h"
#include "game/profile/PlayerInfo.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/ui/StageRouter.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

namespace {

void setShown(const engine::Ref<engine::Button>& b, bool on) {
    if (b && b->gameObject().activeSelf() != on) b->gameObject().setActive(on);
}

// Dresses an advert button with the pictures of the player's language.
void dress(engine::Button& b, const std::string& normal, const std::string& off) {
    auto picture = [](const std::string& name) {
        auto file = GameManager::getLangugeFileName(FILETTYPE::Png, name);
        return file ? engine::SpriteLibrary::get(*file) : engine::Sprite{};
    };
    engine::Sprite on = picture(normal);
    if (auto* img = b.getComponent<engine::Image>(); img && on) img->sprite = on;
    b.spriteState.highlighted = b.spriteState.pressed = b.spriteState.selected = on;
    b.spriteState.disabled = picture(off);
    b.refresh();
}

}  // namespace

// The index is the number of continues already taken, held at the last entry: with three prices,
// counts 0, 1 and 2 each take their own and a count of 5 takes the third. Without game data or a
// stage the price is 0.
int GoonPopUp::price() const {
    GameData* data = GameData::getInstance();
    StageManager* stage = StageManager::getInstance();
    if (!data || !stage) return 0;
    auto i =
        static_cast<std::size_t>(std::clamp(stage->getGoOnCount(), 0, static_cast<int>(data->needGoonGold.size()) - 1));
    return data->needGoonGold[i];
}

void GoonPopUp::onShown() {
    StageManager* stage = StageManager::getInstance();
    if (stage) stage->setState(StageManager::StageState::GOON);
    if (auto* tree = engine::SceneManager::findObjectOfType<ShootingTree>()) tree->addMonkeys();

    bool firstContinue = !stage || stage->getGoOnCount() == 0;
    if (firstContinue) {
        setShown(admobGoonButton, true);
        if (admobGoonButton) dress(*admobGoonButton, "ad_continue", "ad_continue_off");
        setShown(admobButton, false);
        // Button 4 and onRewardButton act on nowButton, so it must follow whichever advert button
        // is showing.
        nowButton = admobGoonButton;
    } else {
        setShown(admobGoonButton, false);
        setShown(admobButton, true);
        if (admobButton) dress(*admobButton, "ad_reward", "ad_reward_off");
        nowButton = admobButton;
    }
    if (admobButton) {
        // With no message bus, or no advert loaded, this button starts off; when it is the one
        // showing, onRewardButton can turn it on later.
        Adapter* bus = Adapter::existing();
        admobButton->setInteractable(bus && bus->isRewardLoaded);
    }
    if (StageUIManager* ui = StageUIManager::getInstance(); shopButton && ui)
        shopButton->setInteractable(ui->hasShop());
    startSequence(slideIn());
    if (!EditInformation::getInstance()) changeGoonTotemImageText(price());
    if (PlayerInfo* profile = PlayerInfo::getInstance()) changeGoldTotemImageText(profile->getGold());
}

// The background drops in from above on real time (game time is stopped).
engine::Sequence GoonPopUp::slideIn() {
    if (!failBG) co_return;
    failBG->anchoredPosition = {0, 220};
    engine::Transform* reveal = failBG->transform().child(0);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 19 take y from 220 to 30. The child appears on the third step, since 201
        // and 182 are not below 175 but 163 is.
        failBG->anchoredPosition.y -= 19;
        if (reveal && failBG->anchoredPosition.y < 175 && !reveal->gameObject().activeSelf())
            reveal->gameObject().setActive(true);
        co_await engine::waitRealtime(0.005);
        // The panel may have been destroyed during the wait, so it is tested before the next step
        // touches it or its child.
        if (!failBG) co_return;
    }
    failBG->anchoredPosition = {0, 30};
}

void GoonPopUp::changeGoldTotemImageText(int gold) {
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::rightAligned(goldTotemTextImages, gold, numbers->stageScoreNumbers,
                                      ImageNumberData::Grouping{goldPitch, goldGap});
}

void GoonPopUp::changeGoonTotemImageText(int priceShown) {
    if (ImageNumberData* numbers = ImageNumberData::getInstance())
        ImageNumberData::leftAligned(goonTotemTextImages, priceShown, numbers->stageNumbers, 4);
}

void GoonPopUp::btnCallback(int number) {
    StageUIManager* ui = StageUIManager::getInstance();
    StageManager* stage = StageManager::getInstance();
    switch (number) {
        case 0:
            // There is no hide() here: ItemFailPopUp looks at whether this offer still shows to
            // decide where closing leads.
            if (ui) ui->openPopup(POP::SHOP);
            break;
        case 2: {
            // Outside a replay, 100 gold against a price of 120 gives Short without calling
            // useGold. Enough gold with a failed useGold gives Nothing, which leaves the offer
            // open and the stage untouched.
            PlayerInfo* profile = PlayerInfo::getInstance();
            if (!ui || !stage || !profile) break;
            // A watched replay continues as its play did, without the watcher's gold; a
            // continue that could not be saved is not given (the player is told).
            const Decision paid = ReplaySession::watching() ? ReplaySession::nextDecision()
                                  : profile->getGold() < price() ? Decision::Short
                                  : profile->useGold(price())    ? Decision::Done
                                                                 : Decision::Nothing;
            // Noted before it is acted on, refusals included, so that every payment press that
            // gets this far leaves one decision.
            ReplayRecorder::noteDecision(paid);
            if (paid == Decision::Short) {
                ui->openPopup(POP::ITEMFAIL);
                break;
            }
            if (paid != Decision::Done) break;
            ui->changeGoldText();
            // Raised only after the charge, because price() reads this count; the next offer then
            // takes the following price and the other advert button.
            stage->setGoOnCount(stage->getGoOnCount() + 1);
            ui->offBlind();
            stage->goonStage();
            ui->openPopup(POP::NONE);
            hide();
            break;
        }
        case 3:
            if (!ui) break;
            ui->openPopup(POP::RESULT);
            hide();
            break;
        case 4:
            if (!PlayerInfo::getInstance()) break;
            sendToPlatform(MESSAGE::ADMOB_REWARD_SHOW);
            // Stays off until onRewardButton, so a second press cannot send the request again
            // meanwhile.
            if (nowButton) nowButton->setInteractable(false);
            break;
        default:
            break;
    }
}

void GoonPopUp::onRewardButton() {
    // nowButton keeps its value after the offer closes, so a button that is not on screen is left
    // alone.
    if (nowButton && nowButton->gameObject().activeInHierarchy()) nowButton->setInteractable(true);
}

bool GoonPopUp::routerShowsThis() const { return stageRouterShows(POP::GOON); }

}  // namespace canopy
