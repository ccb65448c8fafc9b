/*
 * Keeps the stage display in step by polling: lateUpdate() reads the router's counters and its
 * open pop-up, then rewrites texts, pictures and panel visibility. The last counters and star
 * numbers drawn are remembered, so those parts are redrawn only after a change. The button
 * handlers do not touch the panels; they change the router, the stage or the scene, and a later
 * lateUpdate() shows the outcome.
 */
#include "game/ui/StageHudView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/PlayerInfo.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"

namespace canopy {

using POP = StageUIManager::STAGE_POP;

// Calls setActive() only on a real change, since lateUpdate() asks for the same state frame after
// frame.
void StageHudView::setActive(engine::Ref<engine::GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void StageHudView::lateUpdate() {
    if (!router) return;
    StageUIManager& r = *router;
    StageManager* stage = StageManager::getInstance();
    std::array<int, 6> counters{r.targetsGot, r.targetsTotal, r.monkeyCur, r.monkeyMax, r.stageShown, r.scoreShown};
    // The six values are compared as one, so a change in any of them rewrites all four texts.
    if (counters != shownCounters_) {
        shownCounters_ = counters;
        if (bananaText) bananaText->text = std::to_string(r.targetsGot) + "/" + std::to_string(r.targetsTotal);
        if (monkeyText) monkeyText->text = std::to_string(r.monkeyCur) + "/" + std::to_string(r.monkeyMax);
        if (stageText) stageText->text = "Stage " + std::to_string(r.stageShown);
        if (scoreText) scoreText->text = GameManager::cut3CountString(std::to_string(r.scoreShown));
    }
    if (r.starsShown != hudStars_) {
        hudStars_ = r.starsShown;
        // With 2 stars, indexes 0 and 1 get the lit picture and index 2 the unlit one.
        for (std::size_t i = 0; i < 3; ++i)
            if (stars[i])
                stars[i]->sprite = engine::SpriteLibrary::get(
                    static_cast<int>(i) < hudStars_ ? "Sprites/UI/star_small_on" : "Sprites/UI/star_small_off");
    }
    setActive(skipButton, r.skipButtonShown);

    // Read once, so every panel below is decided from the same pop-up and two cannot disagree
    // within a frame.
    POP pop = r.getNowPopUp();
    setActive(dim, pop != POP::NONE);
    bool bannerOn = pop == POP::CLEAR || pop == POP::FAIL;
    setActive(banner, bannerOn);
    if (bannerOn) {
        bool cleared = pop == POP::CLEAR;
        if (bannerImage)
            bannerImage->sprite =
                engine::SpriteLibrary::get(cleared ? "Sprites/UI/banner_clear" : "Sprites/UI/banner_fail");
        if (bannerText) bannerText->text = cleared ? "Stage Clear!" : "So close!";
    }
    setActive(resultPanel, pop == POP::RESULT);
    if (pop == POP::RESULT && stage) {
        // Judged from the targets collected, not from the stage state. A failed stage shows no
        // stars, whatever its score.
        bool cleared = stage->getNowGetTargets() >= stage->getAllTargetsNumber();
        int starsNow = cleared ? stage->starsFor(stage->nowScore) : 0;
        if (resultTitle) resultTitle->text = cleared ? "Stage cleared" : "Stage failed";
        if (resultScore) resultScore->text = "Score " + GameManager::cut3CountString(std::to_string(stage->nowScore));
        // These large stars have their own remembered number, separate from the small ones,
        // because the two can differ.
        if (starsNow != shownStars_) {
            for (std::size_t i = 0; i < 3; ++i)
                if (bigStars[i])
                    bigStars[i]->sprite = engine::SpriteLibrary::get(
                        static_cast<int>(i) < starsNow ? "Sprites/UI/star_on" : "Sprites/UI/star_off");
            shownStars_ = starsNow;
        }
        GameManager* gm = GameManager::existing();
        // Going on needs both a clear and an existing next stage, so the button stays hidden after
        // the final one.
        bool canGoOn = cleared && gm && gm->isExistStage(stage->getNowStageNumber() + 1);
        setActive(nextButton, canGoOn);
    }
    setActive(goonPanel, pop == POP::GOON);
    if (pop == POP::GOON && stage) {
        GameData* data = GameData::getInstance();
        // The continues already bought pick the price: the first offer reads entry 0, the next
        // entry 1. continueStage() makes the same lookup, so the price shown is the price charged.
        int price = data ? data->needGoonGold[static_cast<std::size_t>(stage->getGoOnCount())] : 0;
        if (goonText) goonText->text = "Two more monkeys for " + std::to_string(price) + " gold?";
        PlayerInfo* p = PlayerInfo::getInstance();
        if (goldText) goldText->text = "You have " + std::to_string(p ? p->getGold() : 0) + " gold";
    }
    bool card = pop == POP::TUTORIAL || pop == POP::PAUSE;
    // The tutorial and the pause menu share one card; only its texts differ.
    setActive(infoCard, card);
    if (card) {
        if (cardTitle) cardTitle->text = pop == POP::TUTORIAL ? "How to play" : "Paused";
        if (cardText)
            cardText->text = pop == POP::TUTORIAL ? "Pull the monkey back, aim and let go. Collect every banana!"
                                                  : "The jungle waits for you.";
    }
    PlayerInfo* profile = PlayerInfo::existing();
    if (problemText && profile && problemText->text != profile->loadProblem())
        problemText->text = profile->loadProblem();
}

void StageHudView::pausePressed() {
    if (StageManager* stage = StageManager::getInstance()) stage->pauseButton();
}

void StageHudView::retry() {
    GameManager* gm = GameManager::getInstance();
    if (!gm) return;
    // A stage played from the map tool goes back to the tool.
    if (EditInformation::getInstance())
        gm->gotoMapTool();
    else
        gm->gotoStage(GameManager::nowStageNumber, 0.4f);
}

void StageHudView::next() {
    // A stage played from the map tool has no next stage to go to.
    if (EditInformation::getInstance()) return;
    if (GameManager* gm = GameManager::getInstance()) gm->gotoStage(GameManager::nowStageNumber + 1, 0.4f);
}

void StageHudView::menu() {
    if (GameManager* gm = GameManager::getInstance()) gm->gotoMain(0.4f);
}

// Buys a continue. Payment comes first, and a refusal returns with the count and the open pop-up
// unchanged.
void StageHudView::continueStage() {
    StageManager* stage = StageManager::getInstance();
    PlayerInfo* profile = PlayerInfo::getInstance();
    GameData* data = GameData::getInstance();
    if (!stage || !profile || !data || !router) return;
    int price = data->needGoonGold[static_cast<std::size_t>(stage->getGoOnCount())];
    if (!profile->useGold(price)) {
        if (goldText) goldText->text = "Not enough gold";
        return;
    }
    // Raised only after the price was read and paid, so the next offer uses the following price.
    // The pop-up is then closed before the stage goes on.
    stage->setGoOnCount(stage->getGoOnCount() + 1);
    router->openPopup(POP::NONE);
    stage->goonStage();
}

// Goes straight to the result without spending gold or raising the continue count.
void StageHudView::decline() {
    if (router) router->openPopup(POP::RESULT);
}

}  // namespace canopy
