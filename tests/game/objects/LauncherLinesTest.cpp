// The aiming guide (point counts per mode, its spacing, its honesty and where it is cut), the
// flight trails (dropped points, Hard mode, clean dash endings) and the band strands.
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/ShootingTree.h"
#include "tests/game/monkeys/SkillFixture.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using engine::Vec2;
using engine::Vec3;

// Pulls the band through pointer events and reads the resulting points straight from the
// launcher's line renderers. A test loads a monkey, holds or throws it, then compares the guide,
// trail or strands with positions worked out by hand. The pointer stays down after a hold, so the
// guide remains until the test moves or lifts it.
class LauncherLinesTest : public SkillFixture {
protected:
    // Pulls the loaded monkey by `pull` and holds it.
    void hold(Vec2 pull) {
        Vec2 rest = tree().restPoint().xy();
        pointerDown(rest);
        // The finger moves in six equal steps, as a real drag would, and not in one jump.
        for (int i = 1; i <= 6; ++i) pointerMove(rest + pull * (static_cast<float>(i) / 6.0f));
        pointerMove(rest + pull);
    }
    // This is the renderer's own list, not a copy, so it changes with the next pull. Points needed
    // after the release must be copied first.
    const std::vector<Vec3>& guide() { return tree().guideLineRengerer->positions; }
};

TEST_F(LauncherLinesTest, GuidePointsPerModeAndWithTheLongerGuide) {
    // The longer guide doubles the Normal count from 7 to 14, but takes Hard from 3 to 5, not 6.
    struct Case {
        GameMode mode;
        bool longer;
        int points;
    } cases[] = {{GameMode::Normal, false, 7},
                 {GameMode::Hard, false, 3},
                 {GameMode::Normal, true, 14},
                 {GameMode::Hard, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.longer ? " longer" : ""));
        TearDown();
        SetUp();
        // The mode is set before the stage loads and the longer guide is added after, but both
        // before the pull that draws the line.
        GameManager::getInstance()->setGameMode(c.mode);
        load(MonkeyType::Baby);
        if (c.longer) StageManager::getInstance()->addGuideLineScale(true);
        hold({-0.9f, -0.9f});  // high enough that even the long guide stays in the air
        EXPECT_EQ(static_cast<int>(guide().size()), c.points);
        EXPECT_EQ(tree().guideLineRengerer->texture, c.longer ? tree().guideAdmobMat : tree().guideNormalMat);
    }
}

// Points lie five physics steps apart on the path of the throw: the last one is where the
// monkey really is that long after the release.
TEST_F(LauncherLinesTest, GuideFollowsTheThrowItPreviews) {
    Monkey& m = load(MonkeyType::Baby);
    Vec2 pull{-1.0f, -0.3f};
    hold(pull);
    ASSERT_EQ(guide().size(), 7u);
    Vec2 p0 = guide()[0].xy();
    // The direction runs from the pulled position back to the rest point. It is multiplied by the
    // pull length as well, so the launch speed grows with the square of the pull.
    Vec2 v = (tree().restPoint().xy() - p0) * (m.speed * pull.length());
    // Five physics steps of 0.02 s make 0.1 s, and 0.01 is that time squared, so this is p + v * t
    // + g * t * t / 2.
    Vec2 expected1 = p0 + v * 0.1f + engine::Physics2D::gravity() * (0.5f * 0.01f);
    EXPECT_NEAR(guide()[1].x, expected1.x, 1e-3f);
    EXPECT_NEAR(guide()[1].y, expected1.y, 1e-3f);
    // The point is copied before the release, since the throw may change the guide.
    Vec2 last = guide()[6].xy();
    auto* body = m.getComponent<engine::Rigidbody2D>();
    pointerUp(tree().restPoint().xy() + pull);
    auto& physics = engine::Physics2D::of(SceneManager::active());
    std::uint64_t released = physics.stepCount();
    // Seven points span six gaps of five steps, which makes 30. Physics steps are counted and not
    // frames, because the guide is spaced in steps.
    ASSERT_TRUE(runUntil([&] { return physics.stepCount() >= released + 30; }, 200));
    EXPECT_LT(Vec2::distance(body->position(), last), 0.1f) << "30 steps after the throw";
}

// A solid wall cuts the guide where it stands; a bonus, a monkey or the launcher in the way
// do not.
TEST_F(LauncherLinesTest, GuideIsCutAtAWallButNotAtBonusMonkeyOrTree) {
    struct Case {
        const char* tag;
        bool cuts;
    } cases[] = {{"GroundObject", true},
                 {"WoodObject", true},
                 {"BonusObject", false},
                 {"Monkey", false},
                 {"ShootingTree", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TearDown();
        SetUp();
        load(MonkeyType::Baby);
        Vec2 rest = tree().restPoint().xy();
        engine::GameObject& wall = SceneManager::active().createObject("Wall");
        wall.tag = c.tag;
        wall.transform().setPosition(Vec2{rest.x + 1.0f, rest.y});
        // The wall is centred 1.0 to the right and 0.4 wide, so its near face is at 0.8, the value
        // checked below. Its height of 6 keeps the nearly flat throw from passing over it.
        wall.addComponent<engine::BoxCollider2D>(Vec2{0.4f, 6});
        hold({-1.2f, -0.1f});
        if (c.cuts) {
            ASSERT_LT(guide().size(), 7u);
            EXPECT_NEAR(guide().back().x, rest.x + 0.8f, 0.05f) << "ends at the wall's face";
        } else {
            EXPECT_EQ(guide().size(), 7u);
        }
    }
}

TEST_F(LauncherLinesTest, GuideGoesWhenTheFingerComesBackToTheRestPoint) {
    load(MonkeyType::Baby);
    hold({-1.0f, -0.3f});
    EXPECT_EQ(guide().size(), 7u);
    EXPECT_EQ(tree().shotFrontPosition->positionCount(), 2) << "band strands while pulling";
    // The finger stops 0.3 short of the rest point: a pull this small already counts as come back
    // and clears the guide.
    pointerMove(tree().restPoint().xy() + Vec2{-0.3f, 0});
    EXPECT_TRUE(guide().empty());
}

TEST_F(LauncherLinesTest, TrailEndingsLandOnACleanDashPhase) {
    struct Case {
        // The dash pattern repeats every 0.5. In these cases a phase between 0.15 and 0.35 moves
        // to the nearer end: 1.2 has phase 0.2 and drops to 1.15, 1.3 has phase 0.3 and rises to
        // 1.35. The midpoint goes down, 2.25 to 2.15. Phases 0.45 and 0 stay.
        double length, clean;
    } cases[] = {{1.2, 1.15}, {1.3, 1.35}, {1.45, 1.45}, {1.0, 1.0}, {2.25, 2.15}};
    for (const Case& c : cases) EXPECT_NEAR(ShootingTree::cleanTrailLength(c.length), c.clean, 1e-9) << c.length;

    load(MonkeyType::Baby);
    engine::LineRenderer& line = *tree().movingLineRengerer;
    tree().resetMovingLines();
    tree().drawMovingLine({0, 0, 0});
    tree().drawMovingLine({0.1f, 0, 0});  // within 0.15 of the last point: dropped
    EXPECT_EQ(line.positionCount(), 1);
    // The dropped point adds no length, so the trail measures 1.2 from the first point.
    tree().drawMovingLine({1.2f, 0, 0});
    EXPECT_NEAR(tree().moveLen, 1.2, 1e-6);
    tree().endMovingLine();
    // Ending the trail moves its last point back, so that the drawn line and the stored length
    // agree.
    EXPECT_NEAR(line.positions.back().x, 1.15f, 1e-5f);
    EXPECT_NEAR(tree().moveLen, 1.15, 1e-6);
    // 2.3 is twice the trimmed 1.15; the untrimmed 1.2 would give 2.4.
    EXPECT_NEAR(line.textureScale.x, 2.3f, 1e-5f) << "the texture repeats twice per unit";
}

TEST_F(LauncherLinesTest, NoTrailsInHardMode) {
    GameManager::getInstance()->setGameMode(GameMode::Hard);
    Monkey& m = load(MonkeyType::Baby);
    throwBy({-1.2f, -0.6f});
    runUntil([&] { return m.getState() != Monkey::MonkeyState::THOW; }, 600);
    EXPECT_EQ(tree().movingLineRengerer->positionCount(), 0);
    TearDown();
    SetUp();
    // The same throw is the control: it shows that the empty line above comes from the mode. No
    // mode is set here, so it relies on a fresh setup being in Normal.
    Monkey& n = load(MonkeyType::Baby);
    throwBy({-1.2f, -0.6f});
    runUntil([&] { return n.getState() != Monkey::MonkeyState::THOW; }, 600);
    EXPECT_GT(tree().movingLineRengerer->positionCount(), 5) << "Normal mode draws it";
}

}  // namespace
}  // namespace canopy::testing
