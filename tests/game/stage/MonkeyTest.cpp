/*
 * Follows a monkey from the launcher through flight to its exit and checks the timing of its
 * collider, its report to the stage and its upright turn. Each test gets its monkey from loaded(),
 * drives it directly with thow, setState or exit, and steps frames. Game time runs at 0.87 of real
 * time here, so frame counts are a little higher than the seconds suggest.
 */
#include "StageFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/manager/StageManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/ShootingTree.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using MS = Monkey::MonkeyState;

class MonkeyTest : public StageFixture {
protected:
    // Waits for play and a few frames more before taking the launcher's first monkey. The
    // reference ends with the monkey, so tests that outlive it keep a Ref.
    Monkey& loaded() {
        loadStage(stageText({basics(2), rec("TargetObject", 0, 3, -3.45f)}));
        auto* stage = StageManager::getInstance();
        EXPECT_TRUE(runUntil([&] { return stage->getState() == StageManager::StageState::PLAY; }, 120));
        frames(10);
        auto* tree = SceneManager::active().findObjectOfType<ShootingTree>();
        return *tree->getMonkey(0);
    }
};

TEST_F(MonkeyTest, TouchesNothingForTheFirstTenthOfASecond) {
    Monkey& m = loaded();
    auto* col = m.gameObject().getComponent<engine::CircleCollider2D>();
    EXPECT_FALSE(col->enabled());
    m.thow({4, 4, 0});
    // 5 frames give 5 / 60 * 0.87 = 0.07 s; the 4 that follow make it 0.13 s, past the limit of
    // 0.1.
    frames(5);  // 0.07 s of game time at the play speed
    EXPECT_FALSE(col->enabled());
    frames(4);
    EXPECT_TRUE(col->enabled());
    EXPECT_FALSE(col->isTrigger());
}

TEST_F(MonkeyTest, KillZoneSendsAFlyingMonkeyOutAndReportsItDone) {
    Monkey& m = loaded();
    engine::Ref<engine::GameObject> ref(m.gameObject());
    m.thow({-40, 4, 0});
    ASSERT_TRUE(runUntil([&] { return m.getState() == MS::EXIT; }, 300)) << "through COLL to EXIT in one contact";
    auto* stage = StageManager::getInstance();
    EXPECT_EQ(stage->getNowMonkey(), 0) << "reported when the exit jump starts, 0.5 s later";
    // Reaching EXIT and being counted are separate steps, so the counter is awaited after the
    // state.
    ASSERT_TRUE(runUntil([&] { return stage->getNowMonkey() == 1; }, 60));
    ASSERT_TRUE(runUntil([&] { return !ref; }, 400)) << "removed 3 s after the jump";
}

TEST_F(MonkeyTest, ExitTurnsTheShortWayUpright) {
    struct Case {
        float angle, turn;
    } cases[] = {{350, 10}, {90, -90}, {0, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Monkey& m = loaded();
        m.setState(MS::IDLE);
        m.transform().setRotation(c.angle);
        m.exit();
        frames(1);
        EXPECT_EQ(m.getState(), MS::EXIT);
        // The exit turn runs for 0.5 s of game time at 2x the stored angle per second.
        frames(static_cast<int>(0.5 / 0.87 * 60));
        // Brings the difference into the range from -180 to 180. From 350 to upright this gives
        // 10, not -350, so a turn the long way round cannot pass unnoticed as a plain difference.
        float turned = engine::wrapDegrees(m.transform().rotation() - c.angle + 180) - 180;
        EXPECT_NEAR(turned, c.turn, 2.0f) << c.angle;
    }
}

}  // namespace
}  // namespace canopy::testing
