// A reward earned on the continue offer: the first one continues the stage for free, a later
// one (the stage already continued once) pays 30 gold instead.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/manager/Adapter.h"
#include "game/manager/MESSAGE.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/platform/services/AnalyticsLog.h"
#include "game/profile/PlayerInfo.h"
#include "tests/game/stage/StageFixture.h"

namespace canopy::testing {
namespace {

using State = StageManager::StageState;
using Pop = StageUIManager::STAGE_POP;

// Both helpers work on the StageManager, StageUIManager and Adapter singletons, so a test must
// load a stage before it calls earnReward(). What the reward does then depends on which pop-up is
// open and on the go-on count.
class StageReward : public StageFixture {
protected:
    StageManager& stage() { return *StageManager::getInstance(); }
    // Returns void because GoogleTest's ASSERT macros need it. The stop check starts with the
    // target still standing, so the stage fails and the GOON pop-up opens.
    void failToTheContinueOffer() {
        loadStage(stageText({basics(1), rec("TargetObject", 0, 3, -3.45f)}));
        ASSERT_TRUE(runUntil([&] { return stage().getState() == State::PLAY; }, 120));
        frames(30);
        stage().startStopCheck();
        ASSERT_TRUE(runUntil([&] { return StageUIManager::getInstance()->getNowPopUp() == Pop::GOON; }, 2000));
    }
    // Hands in the message through Adapter::receive(), so the game's own routing decides what the
    // reward is worth.
    static void earnReward() { Adapter::getInstance()->receive(static_cast<int>(MESSAGE::ADMOB_REWARD_RECEIVE)); }
};

// With the stage in PLAY and no continue offer open, the same message lengthens the guide line.
TEST_F(StageReward, ARewardFromTheHudAdvertButtonExtendsTheGuideInsteadOfPaying) {
    loadStage(stageText({basics(2), rec("TargetObject", 0, 3, -3.45f)}));
    ASSERT_TRUE(runUntil([&] { return stage().getState() == State::PLAY; }, 120));
    StageUIManager* hud = StageUIManager::getInstance();
    ASSERT_TRUE(hud->admobButton);
    ASSERT_TRUE(runUntil([&] { return hud->admobButton->gameObject().activeInHierarchy(); }, 300));
    // Switched off by hand first; otherwise a button already enabled would pass the check without
    // the READY message doing anything.
    hud->admobButton->setInteractable(false);
    Adapter::getInstance()->receive(static_cast<int>(MESSAGE::ADMOB_REWARD_READY));
    EXPECT_TRUE(hud->admobButton->interactable) << "a ready advert enables the button";
    EXPECT_TRUE(Adapter::getInstance()->isRewardLoaded);
    const int gold = PlayerInfo::getInstance()->getGold();
    earnReward();
    EXPECT_TRUE(stage().isAddGuideLine);
    // activeSelf() shows that the button itself was switched off, which activeInHierarchy() could
    // not tell from a hidden parent.
    EXPECT_FALSE(hud->admobButton->gameObject().activeSelf());
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), gold);
}

TEST_F(StageReward, TheFirstRewardOnTheContinueOfferContinuesTheStage) {
    failToTheContinueOffer();
    const int gold = PlayerInfo::getInstance()->getGold();
    earnReward();
    EXPECT_EQ(stage().getGoOnCount(), 1);
    EXPECT_EQ(stage().getState(), State::PLAY);
    EXPECT_EQ(StageUIManager::getInstance()->getNowPopUp(), Pop::NONE);
    EXPECT_NEAR(engine::Time::timeScale(), 0.87f, 1e-6);
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), gold);
    // The continue goes to the analytics service itself, with both parameters in one event.
    std::ifstream log(AnalyticsLog::file());
    // Reads to the end because the newest event is the last line. If nothing was logged, parsing
    // the empty string throws and the test fails.
    std::string line, last;
    while (std::getline(log, line)) last = line;
    const auto event = nlohmann::ordered_json::parse(last);
    EXPECT_EQ(event["event"], "ContinueEnter");
    // The stage number must be a string and the count a number: JSON "11" and 11 do not compare
    // equal. ordered_json also compares the order of the keys.
    EXPECT_EQ(event["params"], (nlohmann::ordered_json{{"ContinueStageNo", "11"}, {"Continue", 1}}));
}

TEST_F(StageReward, ARewardAfterAContinuePaysGoldAndLeavesTheOfferOpen) {
    failToTheContinueOffer();
    // Set by hand, since a real first reward would close the offer this test needs open.
    stage().setGoOnCount(1);
    const int gold = PlayerInfo::getInstance()->getGold();
    earnReward();
    EXPECT_EQ(stage().getGoOnCount(), 1);
    EXPECT_EQ(StageUIManager::getInstance()->getNowPopUp(), Pop::GOON);
    EXPECT_EQ(PlayerInfo::getInstance()->getGold(), gold + Adapter::kRewardGold);
}

}  // namespace
}  // namespace canopy::testing
