/*
 * Loads stages from generated text and checks what the map builder makes of the records: star
 * limits, background, hinges, body constraints, scaled ground and the handling of a bad record.
 * Each test puts its records together with stageText, loads them, runs some frames and inspects
 * the scene or the managers. Tests with a table of stage numbers rebuild the fixture for every
 * row, so that no row sees objects of the one before.
 */
#include "StageFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/Brick.h"
#include "game/objects/IndexSetting.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;

class MapBuilderTest : public StageFixture {};

// Reads a block's score from its template, so the expected totals follow the game data instead of
// fixed numbers. The probe is switched off before the prefab is built on it and destroyed
// afterwards, so it does not stay behind as an extra block.
int templateScore(const std::vector<engine::Prefab>& table, int index) {
    auto& probe = SceneManager::active().createObject("probe");
    probe.setActive(false);
    table[static_cast<std::size_t>(index)].build(probe);
    int s = probe.getComponent<Brick>()->score;
    SceneManager::active().destroy(probe);
    return s;
}

TEST_F(MapBuilderTest, StarThresholdsFollowTheBlockTemplatesAndStageNumber) {
    // Rows 5 and 6 lie on both sides of a change in the factors. A block total of 1000 would give
    // limits of 50 and 100 on stage 5, but 200 and 500 on stage 6.
    struct Case {
        int stage;
        float two, three;
    } cases[] = {{5, 0.05f, 0.1f},  {6, 0.2f, 0.5f},    {51, 0.3f, 0.7f},  {150, 0.5f, 0.8f},
                 {200, 0.7f, 0.9f}, {250, 0.75f, 0.9f}, {300, 0.8f, 0.95f}};
    for (const Case& c : cases) {
        // Tear-down comes first because the framework has already run SetUp for this test; the
        // last round is closed by the framework's own TearDown.
        TearDown();
        SetUp();
        // The score records of the file never count; iron never counts.
        std::string stage = stageText({basics(), rec("WoodObject", 1, 2, -3.6f), rec("StoneObject", 0, 4, -3.6f),
                                       rec("IceObject", 2, 6, -3.6f), rec("IronObject", 0, 0, -3.6f),
                                       rec("TwoStarScore", 123, 0, 0), rec("TargetObject", 0, 3, -2)});
        loadStage(stage, c.stage);
        frames(1);
        GameData* d = GameData::getInstance();
        // The indices repeat those of the records above: wood 1, stone 0, ice 2. Iron is left out
        // on purpose, so counting it would make the total wrong.
        int s = templateScore(d->WoodObjects, 1) + templateScore(d->stoneObjects, 0) + templateScore(d->IceObjects, 2);
        StageManager* sm = StageManager::getInstance();
        ASSERT_NE(sm, nullptr);
        EXPECT_EQ(GameManager::lastBlockScoreTotal, s);
        // The product is cut off, not rounded, and worked out in float so that it matches to the
        // last point.
        EXPECT_EQ(sm->getTwoStarScore(), static_cast<int>(static_cast<float>(s) * c.two)) << c.stage;
        EXPECT_EQ(sm->getThreeStarScore(), static_cast<int>(static_cast<float>(s) * c.three)) << c.stage;
        EXPECT_EQ(sm->getAllTargetsNumber(), 1);
    }
}

TEST_F(MapBuilderTest, BackgroundFollowsTheStageNumberOnly) {
    struct Case {
        // The expected values follow stage / 8 modulo 8: 7 gives 0, 8 gives 1, 63 gives 7, and 64
        // wraps round to 0. None is 5, the type named in the record, so a builder that obeyed the
        // record would fail every row.
        int stage, background;
    } cases[] = {{1, 0}, {7, 0}, {8, 1}, {9, 1}, {15, 1}, {56, 7}, {63, 7}, {64, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        loadStage(stageText({rec("BackgroundType", 5, 0, 0), basics(), rec("TargetObject", 0, 3, -2)}), c.stage);
        frames(1);
        // Starts at a value no background has, so a missing background fails too.
        int found = -1;
        for (auto* idx : SceneManager::active().findObjectsOfType<IndexSetting>())
            if (idx->gameObject().name.rfind("Background", 0) == 0) found = idx->Index;
        EXPECT_EQ(found, c.background) << "stage " << c.stage;
    }
}

TEST_F(MapBuilderTest, HingesHoldTheRightEndFirstThenTheLeft) {
    // The last two text arguments are the object's own name and its partners, separated by a bar.
    // H1_1 sits at x = 2 between anchors at 0 and 4.
    std::string stage =
        stageText({basics(), rec("GroundObject", 0, 0, -1, 0, "0", "H1_0"),
                   rec("GroundObject", 0, 4, -1, 0, "0", "H1_2"), rec("WoodObject", 0, 2, -1, 0, "H1_1", "H1_0|H1_2"),
                   rec("WoodObject", 0, 6, -3.6f, 0, "Loose", nullptr), rec("TargetObject", 0, 3, -2)});
    loadStage(stage);
    frames(1);
    engine::GameObject* link = SceneManager::find("H1_1");
    ASSERT_NE(link, nullptr);
    auto hinges = link->getComponents<engine::HingeJoint2D>();
    ASSERT_EQ(hinges.size(), 2u);
    // The first partner listed is held at the right end (+0.5) and the second at the left (-0.5),
    // although H1_0 stands to the left of the block.
    EXPECT_EQ(&hinges[0]->connectedBody()->gameObject(), SceneManager::find("H1_0"));
    EXPECT_EQ(&hinges[1]->connectedBody()->gameObject(), SceneManager::find("H1_2"));
    EXPECT_FLOAT_EQ(hinges[0]->anchor().x, 0.5f);
    EXPECT_FLOAT_EQ(hinges[1]->anchor().x, -0.5f);
    EXPECT_FLOAT_EQ(link->getComponent<engine::Rigidbody2D>()->linearDrag(), 0.5f);
    // Ground anchors get a body locked on every axis.
    EXPECT_EQ(SceneManager::find("H1_0")->getComponent<engine::Rigidbody2D>()->constraints(), 7);
    // A name without partners renames and adds no hinge.
    ASSERT_NE(SceneManager::find("Loose"), nullptr);
    EXPECT_TRUE(SceneManager::find("Loose")->getComponents<engine::HingeJoint2D>().empty());
}

TEST_F(MapBuilderTest, IronOnABouncingPadIsPinnedAndFreezeBitsApply) {
    std::string stage = stageText({basics(), rec("ReflectionObject", 3, 1, -3.3f), rec("IronObject", 1, 2, -2.675f),
                                   rec("IronObject", 1, 6, -3.675f),
                                   rec("WoodObject", 0, 7, -2, 0, nullptr, nullptr, 2), rec("TargetObject", 0, 3, -2)});
    loadStage(stage);
    // 40 frames are about 0.67 s at 60 a second, enough for the delayed lock to have run.
    frames(40);  // the iron lock runs 0.5 s after start
    auto irons = SceneManager::findAllWithTag("IronObject");
    ASSERT_EQ(irons.size(), 2u);
    // Relies on the tag lookup returning the blocks in record order: the first iron is the one
    // above the pad.
    EXPECT_EQ(irons[0]->getComponent<engine::Rigidbody2D>()->constraints(), 7) << "iron on the pad row";
    EXPECT_EQ(irons[1]->getComponent<engine::Rigidbody2D>()->constraints(), 0) << "iron on the floor";
    auto woods = SceneManager::findAllWithTag("WoodObject");
    ASSERT_EQ(woods.size(), 1u);
    // The value 2 is the last argument of the wood record and reaches the body unchanged.
    EXPECT_EQ(woods[0]->getComponent<engine::Rigidbody2D>()->constraints(), 2);
    EXPECT_EQ(StageManager::getInstance()->getState(), StageManager::StageState::PLAY);
}

// A ground piece widened by its record's size carries what stands on the widened part: its
// collider follows the scale the map builder sets after making it from the template.
TEST_F(MapBuilderTest, ScaledGroundPieceCarriesBlocksOnItsWidenedPart) {
    std::string rock = rec("GroundObject", 0, 2, -1.3f);  // a 1x1 rock, made 4 wide and 2 high
    const std::string unit = "\"sizeX\":\"1\",\"sizeY\":\"1\"";
    // The record helper takes no size, so the unit size is replaced in the finished text. The
    // search string must match the helper's output exactly.
    rock.replace(rock.find(unit), unit.size(), "\"sizeX\":\"4\",\"sizeY\":\"2\"");
    // The rock spans x from 0 to 4 and its top is at -1.3 + 1 = -0.3. The block at x = 3.4 would
    // miss an unscaled rock, which ends at 2.5, and fall.
    loadStage(stageText({basics(), rock, rec("WoodObject", 6, 3.4f, 0.075f), rec("TargetObject", 0, 6, -3.45f)}));
    frames(400);  // play begins after 0.5 s; 6 s untouched
    auto woods = SceneManager::findAllWithTag("WoodObject");
    ASSERT_EQ(woods.size(), 1u);
    EXPECT_NEAR(woods[0]->transform().position().y, -0.3f + 0.375f, 0.02f) << "on the rock's top at -0.3";
}

TEST_F(MapBuilderTest, BrokenStageBuildsNothingAndReportsTargetsNull) {
    // One bad index refuses the whole stage: the target record is valid, but it is not built
    // either, which leads to the "Targets Null" message.
    loadStage(stageText({basics(), rec("WoodObject", 42, 0, 0), rec("TargetObject", 0, 3, -2)}));
    frames(60);
    EXPECT_TRUE(SceneManager::findAllWithTag("WoodObject").empty());
    const auto& log = engine::Log::errors();
    ASSERT_GE(log.size(), 2u);
    // The cause must be logged first and its consequence last.
    EXPECT_NE(log[0].find("index 42 outside 0..8"), std::string::npos) << log[0];
    EXPECT_EQ(log.back(), "Targets Null");
    EXPECT_EQ(StageManager::getInstance()->getState(), StageManager::StageState::START);
}

}  // namespace
}  // namespace canopy::testing
