/*
 * Plays short stages and checks the rules that move a stage from start through play to a result or
 * a continue offer, along with scoring, stars and the launcher. Most tests bring the stage into
 * play, cause one event directly, such as damage to the target or a rest check, and run frames
 * until the state or score changes. Frame limits bound the waiting, so a rule that never fires
 * fails the test instead of hanging it. Play runs at a time scale of 0.87, so game time lags
 * behind the frame count.
 */
#include "StageFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/Brick.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"
#include "game/profile/PlayerInfo.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using State = StageManager::StageState;

class StageRulesTest : public StageFixture {
protected:
    StageManager& stage() { return *StageManager::getInstance(); }
    // Looks the target up anew on each call; the reference holds only while that target exists.
    Target& target() { return *SceneManager::active().findObjectOfType<Target>(); }
    // An empty `extra` is left out by `stageText`, so callers without additions still get a valid
    // array. Reaching play is allowed 120 frames, which is two seconds.
    void startPlay(const std::string& extra = "", int monkeys = 3) {
        loadStage(stageText({basics(monkeys), rec("TargetObject", 0, 3, -3.45f), extra}));
        ASSERT_TRUE(runUntil([&] { return stage().getState() == State::PLAY; }, 120));
    }
};

TEST_F(StageRulesTest, LastTargetEndsTheTurnAndUnthrownMonkeysScore) {
    startPlay();
    frames(30);
    target().addDamage(1000);
    // Counted one second of game time after the touch, then the turn ends.
    ASSERT_TRUE(runUntil([&] { return stage().getNowGetTargets() == 1; }, 200));
    EXPECT_EQ(stage().getState(), State::CLEAR);
    ASSERT_TRUE(runUntil([&] { return stage().getState() == State::RESULT; }, 3000));
    // Three monkeys were never thrown, and each is worth 100000.
    EXPECT_EQ(stage().nowScore, 3 * 100000);
    EXPECT_EQ(StageUIManager::getInstance()->getNowPopUp(), StageUIManager::STAGE_POP::RESULT);
    PlayerInfo* profile = PlayerInfo::getInstance();
    EXPECT_EQ(profile->getStar(11, GameMode::Normal), 3) << "the result records the stars";
}

TEST_F(StageRulesTest, RemainingMonkeyBonusCountsUpOnePhysicsStepAtATime) {
    startPlay("", 2);
    frames(30);
    target().addDamage(1000);
    // Stops at the first frame with a score, to catch the bonus part-way. Two monkeys are worth
    // 200000 in the end, so the first value must be a multiple of 5000 below that.
    ASSERT_TRUE(runUntil([&] { return stage().nowScore > 0; }, 1200));
    int first = stage().nowScore;
    EXPECT_EQ(first % 5000, 0);
    EXPECT_LT(first, 200000) << "the bonus is added in steps, not at once";
    ASSERT_TRUE(runUntil([&] { return stage().nowScore == 200000; }, 200));
}

TEST_F(StageRulesTest, ReportsAreCountedOnce) {
    startPlay();
    // Reports are told apart by the id passed in, so the same id twice adds one. The bonus, exit
    // and target counts each follow this rule.
    stage().getBonusPoints(77);
    stage().getBonusPoints(77);
    EXPECT_EQ(stage().getNowGetBonus(), 1);
    stage().exitMonkey(5);
    stage().exitMonkey(5);
    EXPECT_EQ(stage().getNowMonkey(), 1);
    stage().getTargets(9);
    stage().getTargets(9);
    // Targets are counted one game second after the touch. At 0.87 that is about 69 frames, so 120
    // are enough.
    frames(120);
    EXPECT_EQ(stage().getNowGetTargets(), 1);
}

TEST_F(StageRulesTest, TargetTouchedOutsidePlayIsCountedAtOnceWithoutChangingState) {
    loadStage(stageText({basics(1), rec("TargetObject", 0, 3, -3.45f)}));
    // A single frame leaves the stage in its start state, before play.
    frames(1);
    ASSERT_EQ(stage().getState(), State::START);
    stage().getTargets(1001);
    EXPECT_EQ(stage().getNowGetTargets(), 1);
    EXPECT_EQ(stage().getState(), State::START) << "even the last target ends no turn outside play";
}

// Keeps a body moving so the rest check never sees the stage at rest.
struct Shaker : engine::Component {
    void fixedUpdate() override {
        // Set again at every physics step, so neither gravity nor contact can bring the body to
        // rest.
        if (auto* b = getComponent<engine::Rigidbody2D>()) b->setVelocity({0, 3});
    }
};

TEST_F(StageRulesTest, RestCheckGivesUpAfterTheWaitLimit) {
    startPlay(rec("WoodObject", 6, 6, -3.4f));
    // Lowered after the stage is loaded and before the check begins, so that the check works with
    // 3.
    GameData::getInstance()->MaxWaitTimeSetting = 3;
    SceneManager::findAllWithTag("WoodObject")[0]->addComponent<Shaker>();
    frames(20);
    double started = engine::Time::time();
    stage().startStopCheck();
    ASSERT_TRUE(runUntil([&] { return stage().getState() == State::FAIL; }, 1000));
    double took = engine::Time::time() - started;
    // The small slack absorbs rounding in the summed frame times; the upper bound of 3.1 leaves
    // room for a few frames but not for a fourth pass.
    EXPECT_GE(took, 3.0 - 1e-6) << "three one-second passes";
    EXPECT_LT(took, 3.1);
}

TEST_F(StageRulesTest, SkipEndsTheRestCheckAtTheNextPass) {
    startPlay(rec("WoodObject", 6, 6, -3.4f));
    SceneManager::findAllWithTag("WoodObject")[0]->addComponent<Shaker>();
    frames(20);
    stage().startStopCheck();
    // 80 frames are about 1.16 s of game time at 0.87, so the first one-second pass is over and
    // the button is showing. The click then takes effect at the pass after it.
    frames(80);
    EXPECT_TRUE(StageUIManager::getInstance()->skipButton->gameObject().activeSelf());
    StageUIManager::getInstance()->clickSkipButton();
    ASSERT_TRUE(runUntil([&] { return stage().getState() == State::FAIL; }, 120));
}

TEST_F(StageRulesTest, FailOpensTheContinueOfferWithTwoPlainMonkeys) {
    startPlay();
    frames(30);
    stage().startStopCheck();
    ASSERT_TRUE(runUntil([&] { return stage().getState() == State::GOON; }, 2000));
    EXPECT_EQ(stage().getStar(), 0);
    frames(2);
    auto monkeys = SceneManager::active().findObjectsOfType<Monkey>();
    // The stage began with three monkeys, so a count of two means the old ones were replaced, not
    // added to.
    EXPECT_EQ(monkeys.size(), 2u);
    stage().setGoOnCount(stage().getGoOnCount() + 1);
    stage().goonStage();
    EXPECT_EQ(stage().getState(), State::PLAY);
    EXPECT_NEAR(engine::Time::timeScale(), 0.87f, 1e-6);
}

TEST_F(StageRulesTest, ContinuePriceIsCappedAtTheLastEntry) {
    startPlay();
    for (int i = 0; i < 15; ++i) stage().setGoOnCount(stage().getGoOnCount() + 1);
    // The count stops at 9 after 15 raises, which keeps it usable as an index into the price list
    // below.
    EXPECT_EQ(stage().getGoOnCount(), 9);
    EXPECT_EQ(GameData::getInstance()->needGoonGold[static_cast<std::size_t>(stage().getGoOnCount())], 1000);
}

TEST_F(StageRulesTest, StarRatingAgainstThresholds) {
    startPlay();
    stage().setScores(500, 900);
    struct Case {
        int score, stars;
    } cases[] = {{0, 1}, {499, 1}, {500, 2}, {899, 2}, {900, 3}, {5000, 3}};
    // A score equal to a threshold already earns the higher rating: 499 gives one star, 500 gives
    // two. One star is the least, even at a score of 0.
    for (const Case& c : cases) EXPECT_EQ(stage().starsFor(c.score), c.stars) << c.score;
    stage().setScores(10000000, 10000000);
    EXPECT_EQ(stage().starsFor(9999999), 1);
}

TEST_F(StageRulesTest, PullIsLimitedAndThrowSpeedGrowsWithItsSquare) {
    struct Case {
        float angle, limit;
    } cases[] = {{270, 0.2f}, {250, 1 - 0.8f * 10 / 30.0f}, {300, 1}, {180, 1}, {0, 1}, {240, 1}};
    // The limit is a fifth of the distance at 270 degrees and rises evenly to the whole of it 30
    // degrees to either side. At 250, 10 degrees inside the edge at 240, the factor is 1 - 0.8 *
    // 10 / 30 = 0.733, so a distance of 2 allows 1.467.
    for (const Case& c : cases) EXPECT_NEAR(ShootingTree::pullLimit(2, c.angle), 2 * c.limit, 1e-5) << c.angle;

    startPlay();
    frames(10);
    auto* tree = SceneManager::active().findObjectOfType<ShootingTree>();
    Monkey* m = tree->getMonkey(0);
    ASSERT_EQ(m->getState(), Monkey::MonkeyState::SHOT);
    float max = tree->getMaxDistance();
    throwBy({-3 * max, 0});  // far beyond the limit: the pull stops at max
    ASSERT_EQ(m->getState(), Monkey::MonkeyState::THOW);
    auto* body = m->gameObject().getComponent<engine::Rigidbody2D>();
    // The speed comes from the limited pull, squared, times the monkey's own factor. An unlimited
    // pull of three times the maximum would give nine times this value.
    EXPECT_NEAR(body->velocity().x, max * max * m->speed, 0.05f);
}

TEST_F(StageRulesTest, ShortReleaseCancelsTheThrow) {
    startPlay();
    frames(10);
    auto* tree = SceneManager::active().findObjectOfType<ShootingTree>();
    Monkey* m = tree->getMonkey(0);
    // Just under half a unit, too short to count as a throw. The monkey must return to the rest
    // point still loaded, and the launcher to idle, so that another pull can follow.
    throwBy({-0.49f, 0});
    EXPECT_EQ(tree->getState(), ShootingTree::TreeState::IDLE);
    EXPECT_EQ(m->getState(), Monkey::MonkeyState::SHOT);
    EXPECT_NEAR(engine::Vec3::distance(m->transform().position(), tree->restPoint()), 0, 1e-4);
    EXPECT_TRUE(StageUIManager::getInstance()->buttons[0]->gameObject().activeSelf());
}

TEST_F(StageRulesTest, KillZoneRemovesABlockWithoutScore) {
    // Placed at y 30, far above the floor at -4.55, and given ten seconds to disappear.
    startPlay(rec("WoodObject", 6, 30, 0));
    ASSERT_TRUE(runUntil([&] { return SceneManager::findAllWithTag("WoodObject").empty(); }, 600));
    EXPECT_EQ(stage().nowScore, 0);
}

TEST_F(StageRulesTest, CollectedBananasFlyAndTheTargetGoes) {
    startPlay();
    frames(10);
    // A `Ref` turns false once its object is destroyed, so it can be tested after the target has
    // gone, which a plain reference could not.
    engine::Ref<engine::GameObject> t(target().gameObject());
    target().addDamage(1000);
    EXPECT_TRUE(target().getIsSendUp());
    // 1.5 / 1.2 s of game time at the play speed of 0.87.
    int expected = static_cast<int>(1.25 / 0.87 * 60);
    // 1.25 / 0.87 * 60 is 86 whole frames. The target must still exist at frame 81 and be gone by
    // frame 91, a margin of five on either side.
    frames(expected - 5);
    EXPECT_TRUE(t);
    frames(10);
    EXPECT_FALSE(t);
}

}  // namespace
}  // namespace canopy::testing
