// The shop in the stage screen: opened over the continue offer or the result, it gives back
// what was open, the blind's place and game time; short of gold it shows the notice over it.
#include <gtest/gtest.h>

#include "../stage/StageFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/SkeletonGraphic.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/Target.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/DimmingLayer.h"
#include "game/ui/GoonPopUp.h"
#include "game/ui/ItemFailPopUp.h"
#include "game/ui/ResultPopUP.h"
#include "game/ui/main/ShopPopUp.h"

namespace canopy::testing {
namespace {

using POP = StageUIManager::STAGE_POP;
using State = StageManager::StageState;

class StageShopTest : public StageFixture {
protected:
    StageManager& stage() { return *StageManager::getInstance(); }
    StageUIManager& ui() { return *StageUIManager::getInstance(); }
    ShopPopUp& shop() { return *ui().shopPopUp; }
    void startPlay() {
        loadStage("[" + basics(2) + "," + rec("TargetObject", 0, 3, -3.45f) + "]");
        ASSERT_TRUE(
            runUntil([&] { return stage().getState() == State::PLAY && ui().getNowPopUp() == POP::NONE; }, 120));
    }
};

TEST_F(StageShopTest, OpenedFromTheContinueOfferItGivesTheOfferBack) {
    startPlay();
    stage().startStopCheck();
    ASSERT_TRUE(runUntil([&] { return ui().getNowPopUp() == POP::GOON && ui().goonPopUp->isSettled(); }, 2000));
    const int blindIndex = ui().Blind->transform().siblingIndex();
    ui().goonPopUp->btnCallback(0);
    ASSERT_EQ(ui().getNowPopUp(), POP::SHOP);
    EXPECT_EQ(ui().Blind->transform().siblingIndex() + 1, shop().transform().siblingIndex())
        << "the blind sits just below the shop";
    EXPECT_FALSE(shop().isItemPage());
    frames(20);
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
    const int gold = profile.getGold();
    ui().openPopup(POP::SHOP);
    frames(20);
    shop().btnCallback(1);
    shop().btnCallback(15);  // 900 gold
    EXPECT_EQ(profile.getGold(), gold);
    EXPECT_EQ(profile.getItem(ITEM::TargetAcquisition), 2);
    ASSERT_EQ(ui().getNowPopUp(), POP::ITEMFAIL);
    EXPECT_GT(ui().itemFailPopUp->transform().siblingIndex(), shop().transform().siblingIndex());
    frames(20);
    ui().itemFailPopUp->btnCallback(1);
    frames(20);
    EXPECT_EQ(ui().getNowPopUp(), POP::SHOP);
    EXPECT_TRUE(shop().isShown());
}

}  // namespace
}  // namespace canopy::testing
