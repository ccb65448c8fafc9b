/*
 * Uses the three stage items through StageManager::useItem and checks their effects on the
 * profile, the blocks, the targets, the HUD and the sounds. Each test calls start() first, which
 * loads a stage, waits for play and empties the sound log, and then fixes stock and gold so that
 * the outcome is known. Effects spread over time are awaited with runUntil, whose frame limit
 * turns a missing effect into a failure instead of an endless loop.
 */
#include <span>

#include "StageFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/ui/Button.h"
#include "game/manager/ImageNumberData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/Brick.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/DimmingLayer.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using State = StageManager::StageState;
using POP = StageUIManager::STAGE_POP;

class ItemTest : public StageFixture {
protected:
    // Two targets, a wood block hinged to a ground anchor and a stone block.
    void start(int targets = 2) {
        std::string s = basics(3);
        // The last argument of the wood record names the ground piece "A" as its joint partner,
        // which gives block "W" the hinge that the earthquake has to cut.
        for (const std::string& r : {rec("GroundObject", 0, 0, -1, 0, "0", "A"),
                                     rec("WoodObject", 0, 1, -1, 0, "W", "A"), rec("StoneObject", 1, 5, -3.6f)})
            append(s, r);
        // Targets stand 1.5 apart from x = 2.5, so the default two are at 2.5 and 4.
        for (int i = 0; i < targets; ++i) append(s, rec("TargetObject", 0, 2.5f + 1.5f * i, -3.45f));
        loadStage(stageText({s}));
        ASSERT_TRUE(runUntil([&] { return stage().getState() == State::PLAY; }, 120));
        frames(5);
        // Drops the sounds made while the stage started; the tests below read the first entry, or
        // the whole list, as the result of their own actions.
        engine::AudioSystem::clearPlayed();
    }
    StageManager& stage() { return *StageManager::getInstance(); }
    StageUIManager& hud() { return *StageUIManager::getInstance(); }
    PlayerInfo& profile() { return *PlayerInfo::getInstance(); }
    // Reaches the wanted count through the profile's own calls: surplus items are used up one by
    // one, a shortfall is bought in one go.
    void setStock(ITEM item, int n) {
        while (profile().getItem(item) > n) profile().useItem(item);
        if (profile().getItem(item) < n) profile().buyItme(item, n - profile().getItem(item));
    }
    void setGold(int gold) {
        // Spending the whole balance first makes the result exactly the given amount, whatever the
        // profile held before.
        profile().useGold(profile().getGold());
        profile().addGold(gold);
    }
    int materials(const char* tag) {
        int n = 0;
        // Counts by material tag, because a block turned to ice keeps the tag of its game object
        // and would still be found as wood or stone.
        for (Brick* b : SceneManager::active().findObjectsOfType<Brick>()) n += b->materialTag() == tag;
        return n;
    }
    std::vector<Target*> targets() { return SceneManager::active().findObjectsOfType<Target>(); }
    int collected() {
        int n = 0;
        for (Target* t : targets()) n += t->getIsSendUp();
        return n;
    }
};

TEST_F(ItemTest, StockFirstThenGoldThenTheItemFailPopUp) {
    struct Case {
        int stock, gold;
        bool used;
        int stockAfter, goldAfter;
    };
    // The price is 200, so the last two rows sit on either side of it.
    const Case cases[] = {
        {3, 500, true, 2, 500},   // from stock, gold untouched
        {0, 200, true, 0, 0},     // bought for exactly the price
        {0, 199, false, 0, 199},  // one short: told, nothing spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stock " << c.stock << " gold " << c.gold);
        start();
        setStock(ITEM::SnowStorm, c.stock);
        // Gold is set after the stock, so that buying stock cannot disturb the amount under test.
        setGold(c.gold);
        stage().useItem(static_cast<int>(ITEM::SnowStorm));
        frames(40);
        EXPECT_EQ(profile().getItem(ITEM::SnowStorm), c.stockAfter);
        EXPECT_EQ(profile().getGold(), c.goldAfter);
        EXPECT_EQ(materials("IceObject"), c.used ? 2 : 0) << "the snow storm turns every block to ice";
        EXPECT_EQ(hud().getNowPopUp(), c.used ? POP::NONE : POP::ITEMFAIL);
        // Reads the number back from the first three digit images: 2 after one of three items is
        // used, 200 once the stock is empty.
        EXPECT_EQ(ImageNumberData::read(std::span(hud().snowStormTextImages).first(3),
                                        ImageNumberData::getInstance()->stageSkillNumbers),
                  c.stockAfter > 0 ? c.stockAfter : 200)
            << "the HUD shows the new stock, or the price when there is none";
        // The button sound comes first even when the purchase fails; only a used item adds a
        // further sound.
        EXPECT_EQ(engine::AudioSystem::played().front(), "Button");
        EXPECT_EQ(engine::AudioSystem::played().size() > 1, c.used);
    }
}

TEST_F(ItemTest, OutsidePlayOnlyWhileTheLauncherIsIdle) {
    start();
    setStock(ITEM::SnowStorm, 5);
    auto* tree = SceneManager::active().findObjectOfType<ShootingTree>();
    // Leaves play without a throw, so the launcher is still idle and the item is accepted.
    stage().setState(State::CLEAR);
    ASSERT_EQ(tree->getState(), ShootingTree::TreeState::IDLE);
    stage().useItem(1);
    EXPECT_EQ(profile().getItem(ITEM::SnowStorm), 4) << "idle launcher: allowed outside play";

    stage().setState(State::PLAY);
    // The throw makes the launcher busy. The next two uses differ only in the stage state, which
    // shows that a busy launcher matters outside play alone.
    throwBy({-1.2f, -0.6f});
    ASSERT_NE(tree->getState(), ShootingTree::TreeState::IDLE);
    stage().useItem(1);
    EXPECT_EQ(profile().getItem(ITEM::SnowStorm), 3) << "in play at any time, a monkey in the air too";
    stage().setState(State::FAIL);
    stage().useItem(1);
    EXPECT_EQ(profile().getItem(ITEM::SnowStorm), 3) << "refused: not in play and the launcher busy";
    // 7 matches no item. Of the four calls in this test two were accepted, hence the two button
    // sounds expected below.
    stage().useItem(7);
    const auto& sounds = engine::AudioSystem::played();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Button"), 2) << "no button sound for refused or unknown items";
}

TEST_F(ItemTest, EarthquakeShakesTheMapAndCutsGroundHinges) {
    start();
    setStock(ITEM::EarthQuake, 1);
    auto* wood = SceneManager::find("W");
    ASSERT_TRUE(wood->getComponent<engine::HingeJoint2D>()->enabled());
    auto* shake = SceneManager::find("Map")->getComponent<engine::Animator>();
    stage().useItem(0);
    EXPECT_TRUE(shake->enabled());
    EXPECT_EQ(shake->currentState(), "ShakeAnim");
    EXPECT_TRUE(hud().isBlind());
    EXPECT_FLOAT_EQ(hud().Blind->alpha(), 0) << "a clear overlay that only blocks touches";
    EXPECT_FALSE(hud().buttons[0]->interactable);
    engine::Transform& rig = SceneManager::find("AllCamera")->transform();
    // Taken by value before any frame runs, as the rest position for the comparison during the
    // shake.
    const engine::Vec3 still = rig.position();
    frames(10);
    EXPECT_NE(SceneManager::find("Map")->transform().localPosition(), (engine::Vec3{0, 0, 0})) << "the ground trembles";
    EXPECT_NE(rig.position(), still) << "and the view shakes";
    // The end of the shake is the moment to look at the hinge and at the map, which must be back
    // at its origin. The buttons return later and are awaited separately.
    ASSERT_TRUE(runUntil([&] { return !shake->enabled(); }, 60));
    EXPECT_FALSE(wood->getComponent<engine::HingeJoint2D>()->enabled());
    EXPECT_EQ(SceneManager::find("Map")->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    ASSERT_TRUE(runUntil([&] { return hud().buttons[0]->interactable; }, 60));
    EXPECT_FALSE(hud().isBlind());
    // Compares the complete list, so an extra or repeated sound fails as well.
    EXPECT_EQ(engine::AudioSystem::played(), (std::vector<std::string>{"Button", "UsingEarthQuake"}));
}

TEST_F(ItemTest, TargetAcquisitionCollectsTheLastTarget) {
    start(1);
    setStock(ITEM::TargetAcquisition, 1);
    stage().useItem(2);
    engine::GameObject* mark = SceneManager::find("Mark");
    // The marker gets a parent only while it sits on a target, which makes the parent pointer the
    // sign that the sweep has found one.
    ASSERT_TRUE(runUntil([&] { return mark->transform().parent() != nullptr; }, 30)) << "the marker sits on it";
    ASSERT_TRUE(runUntil([&] { return collected() == 1; }, 300));
    EXPECT_EQ(mark->transform().parent(), nullptr);
    EXPECT_EQ(profile().getItem(ITEM::TargetAcquisition), 0);
    // A target is flagged as sent up before the stage counts it, so the count gets its own wait.
    ASSERT_TRUE(runUntil([&] { return stage().getNowGetTargets() == 1; }, 120));
    const auto& sounds = engine::AudioSystem::played();
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "UsingTargetAcquisition"), 1);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "GetTarget"), sounds.end());
}

TEST_F(ItemTest, TargetAcquisitionGivesTheItemBackWhenNothingIsLeft) {
    start(2);
    setStock(ITEM::TargetAcquisition, 0);
    // Exactly the price of this item: the purchase leaves 0, and a refund in gold would show at
    // once.
    setGold(300);
    stage().useItem(2);  // bought with gold
    EXPECT_EQ(profile().getGold(), 0);
    frames(10);                                     // the sweep is under way...
    for (Target* t : targets()) t->sendUpTarget();  // ...when the last targets are taken otherwise
    // Waits for both the buttons and the overlay, since the item is over only when the HUD is
    // usable again.
    ASSERT_TRUE(runUntil([&] { return hud().buttons[0]->interactable && !hud().isBlind(); }, 300));
    EXPECT_EQ(profile().getItem(ITEM::TargetAcquisition), 1) << "given back as stock, though it was paid";
    EXPECT_EQ(profile().getGold(), 0);
    EXPECT_EQ(SceneManager::find("Mark")->transform().parent(), nullptr);
}

}  // namespace
}  // namespace canopy::testing
