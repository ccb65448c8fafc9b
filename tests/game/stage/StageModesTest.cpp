/*
 * Loads the same small stage under different game modes and checks what the mode changes: the wind
 * and its HUD arrow, and the vines on targets. Wind is drawn when a wind-mode stage starts and
 * again on each direct `windSetting` call, which lets a test sample many draws without reloading.
 * The draws come from a seeded stream of their own, so tests can predict or repeat them. The mode
 * lives in the game manager and has to be chosen before the stage loads.
 */
#include <cmath>

#include "StageFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;

class StageModesTest : public StageFixture {
protected:
    // Puts the mode back to normal before the world closes. `existing` may give null, in which
    // case there is nothing to restore.
    void TearDown() override {
        if (GameManager* gm = GameManager::existing()) gm->setGameMode(GameMode::Normal);
        StageFixture::TearDown();
    }
    // Sets the mode first because the stage reads it as it starts, then runs one frame. The two
    // targets are what the vine count of 2 in strong mode refers to, and `treeX` lets a test move
    // the launcher towards the middle.
    void start(GameMode mode, float treeX = -7) {
        GameManager::getInstance()->setGameMode(mode);
        loadStage(stageText({rec("GroundObject", 26, 0, -4.55f), rec("ShootingTree", 0, treeX, -3.8f),
                             rec("Monkey", 0, -8, -3.4f), rec("TargetObject", 0, 3, -3.45f),
                             rec("TargetObject", 2, 5, -3.45f)}));
        frames(1);
    }
    StageManager& stage() { return *StageManager::getInstance(); }
};

TEST_F(StageModesTest, WindFollowsTheTableAtItsBandEdges) {
    start(GameMode::Normal);
    EXPECT_EQ(stage().windPower, 0) << "no wind outside the wind mode";
    const GameData& data = *GameData::getInstance();
    struct Band {
        int stage;
        float angleFrom, angleTo, low, high;
    };
    // Rows come in pairs, the first and last stage of a band with the same limits, so a band edge
    // that is off by one fails. Stage 10 still has powers 40 to 50, for example, and stage 11
    // already has 40 to 60.
    const Band bands[] = {
        {1, 15, 30, 40, 50},   {10, 15, 30, 40, 50},  {11, 15, 35, 40, 60},   {30, 15, 35, 40, 60},
        {31, 20, 35, 50, 60},  {60, 20, 35, 50, 60},  {61, 20, 40, 50, 70},   {100, 20, 40, 50, 70},
        {101, 20, 40, 60, 70}, {150, 20, 40, 60, 70}, {151, 20, 40, 60, 80},  {200, 20, 40, 60, 80},
        {201, 25, 45, 70, 80}, {250, 25, 45, 70, 80}, {251, 25, 45, 70, 90},  {300, 25, 45, 70, 90},
        {301, 25, 45, 80, 90}, {400, 25, 45, 80, 90}, {401, 25, 45, 80, 100}, {550, 25, 45, 80, 100},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.stage);
        // Both directions must turn up within 40 draws. With upward at four chances in nine,
        // missing it in all 40 has odds below one in a billion, so the check is steady.
        bool up = false, down = false;
        for (int k = 0; k < 40; ++k) {
            stage().windSetting(b.stage);
            EXPECT_GE(stage().windPower, b.low);
            EXPECT_LE(stage().windPower, b.high);
            engine::Vec2 w = stage().v2Wind;
            // The absolute value folds a downward tilt onto the upward one, so one angle range
            // serves both.
            float angle = std::atan2(std::fabs(w.y), w.x) * 180 / 3.14159265f;
            EXPECT_GE(angle, b.angleFrom - 1e-3f);
            EXPECT_LE(angle, b.angleTo + 1e-3f);
            EXPECT_GT(w.x, 0) << "the wind always blows towards +x";
            // Power is used as a plain factor, not as a percentage: a power of 50 gives
            // `WindMinSetting` plus 50 times the difference between the two settings.
            EXPECT_NEAR(w.length(),
                        data.WindMinSetting + (data.WindMaxSetting - data.WindMinSetting) * stage().windPower, 1e-3f);
            (w.y > 0 ? up : down) = true;
        }
        EXPECT_TRUE(up && down) << "tilted up or down";
    }
}

// The wind's first draw is an integer from 0 to 8: odd blows upward, even downward (so
// downward comes five times in nine).
TEST_F(StageModesTest, AnOddFirstDrawBlowsUpAndAnEvenOneDown) {
    start(GameMode::Normal);
    bool seen[9] = {};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        // Taken right after seeding, so it starts where the stage's own wind draws start. The
        // upper bound of `range` is exclusive here, which gives 0 to 8 and fits the nine entries
        // of `seen`.
        engine::RandomStream draw = engine::Random::stream("wind");  // the same draws, ahead
        const int s = draw.range(0, 9);
        stage().windSetting(20);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " draws " << s);
        EXPECT_EQ(stage().v2Wind.y > 0, s % 2 == 1);
        EXPECT_EQ(stage().windAngle > 0, s % 2 == 1) << "the angle carries the sign";
        seen[s] = true;
    }
    // Guards the loop above: the parity rule counts as tested only if the seeds produced all nine
    // values.
    for (int s = 0; s < 9; ++s) EXPECT_TRUE(seen[s]) << s << " is drawn";
}

TEST_F(StageModesTest, ALauncherNearTheMiddleGetsABreeze) {
    // -0.49 shows that the distance counts on both sides of zero. At stage 250 the table would
    // give 70 to 80, so powers of 10 to 30 can only come from the breeze rule.
    for (float x : {0.3f, -0.49f, 0.0f}) {
        start(GameMode::Wind, x);
        SCOPED_TRACE(x);
        for (int k = 0; k < 20; ++k) {
            stage().windSetting(250);
            EXPECT_GE(stage().windPower, 10);
            EXPECT_LE(stage().windPower, 30);
        }
    }
    // The limit itself is outside the middle zone, so the table's lower bound of 70 holds again.
    start(GameMode::Wind, 0.5f);
    stage().windSetting(250);
    EXPECT_GE(stage().windPower, 70) << "0.5 away is no longer the middle";
}

TEST_F(StageModesTest, WindComesFromItsOwnSeededGenerator) {
    // Seeding has to come before `start`, because the wind is drawn while the stage starts.
    engine::Random::seed(3);
    start(GameMode::Wind);
    engine::Vec2 first = stage().v2Wind;
    EXPECT_GT(stage().windPower, 0) << "the wind mode draws the wind when the stage starts";
    engine::Transform* wind = StageUIManager::getInstance()->canvas->transform().find("Main")->find("WindUI");
    EXPECT_TRUE(wind->gameObject().activeSelf()) << "and the HUD shows it";
    // Other draws in between (exits, idle animations, effects) leave the wind unchanged.
    engine::Random::seed(3);
    // Uses up draws from the shared generator and, below, from another named stream. Were the wind
    // taken from either, the second start would give a different vector.
    for (int i = 0; i < 50; ++i) engine::Random::range(0, 100);
    engine::Random::stream("looks").value();
    start(GameMode::Wind);
    EXPECT_EQ(stage().v2Wind, first);
}

// The HUD's arrow points where the wind blows: tilted up for an up-wind, down for a down-wind.
TEST_F(StageModesTest, TheWindArrowTiltsWithTheWind) {
    for (float angle : {45.0f, -30.0f}) {
        SCOPED_TRACE(angle);
        // The choice is static and read during the start, so it is set before and cleared straight
        // after, which keeps it out of later stages.
        StageManager::windOverride = StageManager::WindChoice{angle, 60};
        start(GameMode::Wind);
        StageManager::windOverride.reset();
        engine::Transform* wind = StageUIManager::getInstance()->canvas->transform().find("Main")->find("WindUI");
        auto* arrow = wind->find("Image")->gameObject().getComponent<engine::Image>();
        ASSERT_NE(arrow, nullptr);
        engine::DrawList list;
        engine::RenderSystem::collect(list, engine::RenderContext{});
        // The arrow's quad: the one that shows its picture, around its rectangle's centre.
        engine::Rect r = arrow->rectTransform()->screenRect();
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        const engine::DrawItem* quad = nullptr;
        for (const engine::ScreenItem& item : list.screen) {
            // Texture and corner count alone could match another quad, so the centre is compared
            // as well, to within half a unit.
            if (item.isText || item.shape.texture != arrow->sprite.texture || item.shape.vertices.size() != 4) continue;
            engine::Vec2 mid;
            // Vertex y runs downward while the rectangle's y runs up, hence the subtraction from
            // the screen height. A quarter of each of the four corners adds up to the middle.
            for (const engine::Vertex& v : item.shape.vertices)
                mid = mid + engine::Vec2{v.position.x, engine::Screen::height() - v.position.y} * 0.25f;
            if (engine::Vec2::distance(mid, centre) < 0.5f) quad = &item.shape;
        }
        ASSERT_NE(quad, nullptr);
        // Its u axis, from the picture's left edge to its right edge, y up.
        engine::Vec2 left, right;
        // Two corners lie on each side, so adding half of each gives the midpoints of the left and
        // right edges, and the line between them is the arrow's direction.
        for (const engine::Vertex& v : quad->vertices) {
            engine::Vec2 at{v.position.x, engine::Screen::height() - v.position.y};
            (v.uv.x < 0.5f ? left : right) = (v.uv.x < 0.5f ? left : right) + at * 0.5f;
        }
        // Adding 180 before the wrap and removing it afterwards keeps a small error of either sign
        // away from the wrap point. A direction read as 330 for an angle of -30 makes 540, wraps
        // to 180 and ends at 0.
        EXPECT_NEAR(engine::wrapDegrees(engine::angleDegrees(right - left) - angle + 180) - 180, 0, 0.01f);
    }
}

TEST_F(StageModesTest, StrongModeTiesEveryTargetWithAVine) {
    start(GameMode::Strong);
    EXPECT_EQ(stage().getStartingVines(), 2);
    for (Target* t : SceneManager::active().findObjectsOfType<Target>()) {
        EXPECT_FLOAT_EQ(t->getVineHp(), GameData::getInstance()->VineHP);
        auto* anim = t->gameObject().getComponentInChildren<engine::SkeletonAnimation>();
        // Skin names are numbers written as text, and the looks from 4 up are the ones with vines.
        EXPECT_GE(std::stoi(anim->currentSkinName()), 4) << "a vine look";
    }
    // Loads a second stage in the same test, so the vine count of 2 must not carry over.
    start(GameMode::Hard);
    EXPECT_EQ(stage().getStartingVines(), 0);
    EXPECT_EQ(stage().windPower, 0) << "hard mode has the normal rules";
}

}  // namespace
}  // namespace canopy::testing
