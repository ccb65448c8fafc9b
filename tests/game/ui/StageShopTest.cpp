// The shop in the stage screen: opened over the continue offer or the result, it gives back
// what was open, the blind's place and game time; short of gold it shows the notice over it.
#include <gtest/gtest.h>

#include "../TestWorld.h"
#include "../stage/StageFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/SkeletonGraphic.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/Target.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ItemFailPopUp.h"
#include "game/ui/PausePopUp.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy::testing {
namespace {

using POP = StageUIManager::STAGE_POP;
using State = StageManager::StageState;

// The accessors ask for the singletons on each call instead of keeping references, so a test that
// loads a stage more than once, as the last one does, does not hold on to objects of an earlier
// load.
class StageShopTest : public StageFixture {
protected:
    StageManager& stage() { return *StageManager::getInstance(); }
    StageUIManager& ui() { return *StageUIManager::getInstance(); }
    ShopPopUp& shop() { return *ui().shopPopUp; }
    // Taps the button bound to (owner, number) at its centre, once a press there would reach it.
    void tap(const char* owner, int number) {
        // The lookup is repeated inside the condition, so a button that appears or becomes usable
        // some frames later is still found; b keeps the last result for the check below.
        ButtonBinding* b = nullptr;
        runUntil([&] { return (b = ButtonBinding::find(owner, number)) && b->usable(); }, 120);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // next lines still run; the owner and number in the message tell which tap failed.
        ASSERT_TRUE(b && b->usable()) << owner << " " << number << " takes no press";
        tapAt(b->centre());
    }
    void startPlay() {
        // The one target placed here is what the result test looks up and damages to finish the
        // stage.
        loadStage(stageText({basics(2), rec("TargetObject", 0, 3, -3.45f)}));
        ASSERT_TRUE(
            runUntil([&] { return stage().getState() == State::PLAY && ui().getNowPopUp() == POP::NONE; }, 120));
    }
};

TEST_F(StageShopTest, OpenedFromTheContinueOfferItGivesTheOfferBack) {
    startPlay();
    stage().startStopCheck();
    // Waiting for isSettled() matters because btnCallback() is called directly below, without the
    // wait for a usable button that tap() makes.
    ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::GOON && ui().goonPopUp->isSettled(); }, 2000));
    // Read before the shop opens, since opening it moves the blind; the last index check compares
    // with this value.
    const int blindIndex = ui().Blind->transform().siblingIndex();
    ui().goonPopUp->btnCallback(0);
    ASSERT_EQ(ui().getNowPopUp(), POP::SHOP);
    EXPECT_EQ(ui().Blind->transform().siblingIndex() + 1, shop().transform().siblingIndex())
        << "the blind sits just below the shop";
    EXPECT_FALSE(shop().isItemPage());
    frames(20);
    // 999 is the shop's close button.
    shop().btnCallback(999);
    frames(20);
    EXPECT_FALSE(shop().gameObject().activeSelf());
    EXPECT_EQ(ui().getNowPopUp(), POP::GOON);
    EXPECT_TRUE(ui().goonPopUp->isShown());
    EXPECT_EQ(ui().Blind->transform().siblingIndex(), blindIndex);
    EXPECT_GT(engine::Time::timeScale(), 0) << "game time goes on";
}

TEST_F(StageShopTest, OverTheResultTheResultStaysTheOpenPopUp) {
    startPlay();
    engine::SceneManager::active().findObjectOfType<Target>()->addDamage(1000);
    ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::RESULT; }, 3000));
    // Gives the result time to bring out its stars, as the loop below counts only those active in
    // the hierarchy.
    frames(300);
    ui().openPopup(POP::SHOP);
    EXPECT_TRUE(shop().isShown());
    EXPECT_EQ(ui().getNowPopUp(), POP::RESULT) << "the back key acts on the result";
    int stars = 0;
    for (auto& s : ui().resultPopup->stars)
        if (s && s->gameObject().activeInHierarchy()) {
            ++stars;
            EXPECT_FALSE(s->enabled()) << "its stars stop drawing over the shop";
        }
    // Without this count the loop would pass even if no star were showing, having checked nothing.
    EXPECT_GT(stars, 0);
    frames(20);
    shop().btnCallback(999);
    frames(20);
    EXPECT_EQ(ui().getNowPopUp(), POP::RESULT);
    for (auto& s : ui().resultPopup->stars) {
        if (s && s->gameObject().activeInHierarchy()) {
            EXPECT_TRUE(s->enabled());
        }
    }
}

TEST_F(StageShopTest, ShortOfGoldTheNoticeCoversTheShopAndClosesBackToIt) {
    startPlay();
    PlayerInfo& profile = *PlayerInfo::getInstance();
    // The test sets no gold itself, so it relies on a profile that starts with less than the 900
    // asked for below.
    const int gold = profile.getGold();
    ui().openPopup(POP::SHOP);
    frames(20);
    shop().btnCallback(1);
    shop().btnCallback(15);  // 900 gold
    EXPECT_EQ(profile.getGold(), gold);
    EXPECT_EQ(profile.getItem(ITEM::TargetAcquisition), 2);
    ASSERT_EQ(ui().getNowPopUp(), POP::ITEMFAIL);
    // A higher sibling index is drawn later, so the notice lies over the shop, which stays open
    // beneath it.
    EXPECT_GT(ui().itemFailPopUp->transform().siblingIndex(), shop().transform().siblingIndex());
    frames(20);
    ui().itemFailPopUp->btnCallback(1);
    frames(20);
    EXPECT_EQ(ui().getNowPopUp(), POP::SHOP);
    EXPECT_TRUE(shop().isShown());
}

// "Not enough gold" -> the shop -> close: every way there leaves the blind below what is open
// and the next pop-up's buttons pressable (the notice's closing once put it back above them).
TEST_F(StageShopTest, TheBlindStaysBelowThePopUpsAfterTheShopFromTheNotice) {
    struct Case {
        const char* name;
        bool fromContinue;  // the continue for gold, else an item in play
        // The pop-up expected once the shop has closed: none in play, or the continue offer again.
        POP afterShop;
        const char* nextOwner;
        int nextButton;
    };
    for (const Case& c : {Case{"item in play", false, POP::NONE, StageUIManager::kPauseOwner, 0},
                          Case{"paid continue", true, POP::GOON, "GoonPopUp", 3}}) {
        SCOPED_TRACE(c.name);
        startPlay();
        PlayerInfo& profile = *PlayerInfo::getInstance();
        // With gold at 0 and no EarthQuake left, neither the item nor the paid continue can go
        // through, so both cases end at the notice.
        profile.useGold(profile.getGold());
        while (profile.getItem(ITEM::EarthQuake) > 0) profile.useItem(ITEM::EarthQuake);
        if (c.fromContinue) {
            stage().startStopCheck();
            ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::GOON; }, 2000));
            tap("GoonPopUp", 2);
        } else {
            tap(StageUIManager::kItemOwner, 0);
        }
        ASSERT_EQ(ui().getNowPopUp(), POP::ITEMFAIL);
        tap("ItemFailPopUp", 0);
        ASSERT_EQ(ui().getNowPopUp(), POP::SHOP);
        tap("ShopPopUp", 999);
        frames(30);
        EXPECT_EQ(ui().getNowPopUp(), c.afterShop);
        // Only the item case returns to bare play; in the other the offer is still open, so the
        // blind is not checked there.
        if (c.afterShop == POP::NONE) {
            EXPECT_FALSE(ui().isBlind());
        }

        // The next pop-up opens over the blind and takes presses.
        tap(c.nextOwner, c.nextButton);
        // The two pop-ups are of different classes, so both sides are cast to the common base to
        // give the conditional one type.
        const PopUp* next = c.fromContinue ? static_cast<const PopUp*>(ui().resultPopup.get())
                                           : static_cast<const PopUp*>(ui().pausePopUp.get());
        ASSERT_TRUE(runUntil([&] { return next->isSettled(); }, 120));
        EXPECT_LT(ui().Blind->transform().siblingIndex(), next->transform().siblingIndex());
        // This tap is a check too: a button that the blind covered would not become usable within
        // its 120 frames, and the test would fail.
        tap(c.fromContinue ? "ResultPopUP" : "PausePopUp", c.fromContinue ? 2 : 4);
    }
}

}  // namespace
}  // namespace canopy::testing
