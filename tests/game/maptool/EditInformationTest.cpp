/*
 * Checks what the map tool derives from a laid-out scene: chain names and hinges, star thresholds,
 * totals, save paths and the ordered stage records. The tests build a layout through tool(), then
 * call info().gatherLayout(), which leaves its result in GameManager's static lastGathered and
 * jsonData. Names, hinges and records are therefore looked at only after gathering.
 */
#include "MapToolFixture.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/manager/GameManager.h"
#include "game/objects/Brick.h"
#include "game/objects/IndexSetting.h"
#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"

namespace canopy::testing {
namespace {

using engine::GameObject;

class EditInformationTest : public MapToolFixture {
protected:
    GameObject* block(float x, float y, const char* tag = "WoodObject", int shape = 0) {
        return tool().place(item(PieceKind::Block, shape, tag), {x, y});
    }
    GameObject* rock(float x, float y) { return tool().place(item(PieceKind::Ground, 0), {x, y}); }
    static std::vector<engine::HingeJoint2D*> hinges(GameObject* o) { return o->getComponents<engine::HingeJoint2D>(); }
    static GameObject* partner(engine::HingeJoint2D* h) {
        return h->connectedBody() ? &h->connectedBody()->gameObject() : nullptr;
    }
    // Works because objects and records run in parallel: the record at index i describes the
    // object at index i. For an object that was not gathered it notes a failure and hands back the
    // first record, since a fatal gtest assertion cannot be used in a function that returns a
    // value. It needs at least one record.
    const ObjectData& recordOf(GameObject* o) {
        const GatheredLayout& g = GameManager::lastGathered();
        for (std::size_t i = 0; i < g.objects.size(); ++i)
            if (g.objects[i].get() == o) return g.records[i];
        ADD_FAILURE() << "not gathered: " << o->name;
        return g.records.front();
    }
};

TEST_F(EditInformationTest, AGroundChainStartGetsAFrozenBodyAndEachLinkHangsFromTheOneBefore) {
    openTool();
    GameObject* ground = rock(0, 0);
    ASSERT_EQ(ground->getComponent<engine::Rigidbody2D>(), nullptr);
    GameObject* links[] = {block(1, 0), block(2, 0), block(3, 0)};
    ASSERT_EQ(tool().addChain(*ground), 0);
    for (GameObject* l : links) ASSERT_TRUE(tool().addLink(0, *l));

    // The rock has no body until now. Gathering gives it one for the first link's hinge to connect
    // to, frozen so that the chain's start stays put.
    info().gatherLayout();
    auto* body = ground->getComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->constraints(), engine::Rigidbody2D::kFreezeAll);
    EXPECT_EQ(ground->name, "H0");
    GameObject* before = ground;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(links[k]->name, "H0_" + std::to_string(k + 1));
        auto h = hinges(links[k]);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(partner(h[0]), before);
        // A small plank is 1 wide: the hinge holds its right end.
        EXPECT_FLOAT_EQ(h[0]->anchor().x, 0.5f);
        EXPECT_EQ(recordOf(links[k]).name, links[k]->name);
        // Each link's jointName is the name of the piece before it: H0_1 has H0, H0_2 has H0_1.
        // The start has nothing before it and carries its own name, H0, in both fields.
        EXPECT_EQ(recordOf(links[k]).jointName, before->name);
        before = links[k];
    }
    EXPECT_EQ(recordOf(ground).jointName, "H0");
    EXPECT_TRUE(tool().chainProblem().empty()) << tool().chainProblem();
}

TEST_F(EditInformationTest, AnObjectInTwoChainsCarriesBothNamesAndASecondHingeAtItsOtherEnd) {
    openTool();
    GameObject* g0 = rock(-2, 0);
    GameObject* g1 = rock(6, 0);
    GameObject* a = block(-1, 0);
    GameObject* b = block(0, 0);
    GameObject* x = block(1, 0, "StoneObject", 1);  // a plank 2 wide
    tool().addChain(*g0);
    for (GameObject* l : {a, b, x}) tool().addLink(0, *l);
    tool().addChain(*g1);
    // The plank is the third link of chain 0 and also the first of chain 1, which gives it the
    // name H0_3&H1_1.
    tool().addLink(1, *x);

    info().gatherLayout();
    EXPECT_EQ(x->name, "H0_3&H1_1");
    auto h = hinges(x);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(partner(h[0]), b);
    // The anchors are half the width of 2, so 1 and -1. The end follows the order of the hinges,
    // not where the partner stands: b lies to the left of the plank, yet the first hinge holds the
    // right end.
    EXPECT_FLOAT_EQ(h[0]->anchor().x, 1.0f);
    EXPECT_EQ(partner(h[1]), g1);
    EXPECT_FLOAT_EQ(h[1]->anchor().x, -1.0f);
    // Joint names are joined with "|" in the same order as the hinges, while the object's own
    // names are joined with "&".
    EXPECT_EQ(recordOf(x).jointName, "H0_2|H1");
    EXPECT_EQ(g1->name, "H1");
}

TEST_F(EditInformationTest, StarThresholdsFollowTheStageNumber) {
    struct Case {
        // With a maximum of 1000 the numbers read as shares: 300 is 30 %. The stages sit on both
        // sides of each edge: 5 and 6, 50 and 51, 100 and 101, 200 and 201, 90000 and 90001. From
        // 90001 on, the low shares of stage 5 apply again.
        int stage, two, three;
    } cases[] = {{75, 300, 600},    {300, 750, 850},  {5, 50, 100},    {6, 150, 400},   {50, 150, 400},
                 {51, 300, 600},    {100, 300, 600},  {101, 500, 750}, {200, 500, 750}, {201, 750, 850},
                 {90000, 750, 850}, {90001, 50, 100}, {99999, 50, 100}};
    for (const Case& c : cases) {
        auto t = EditInformation::thresholdsFor(c.stage, 1000);
        EXPECT_EQ(t.two, c.two) << c.stage;
        EXPECT_EQ(t.three, c.three) << c.stage;
    }
    // Truncated toward zero in single precision: 0.15 * 7 = 1.05.
    EXPECT_EQ(EditInformation::thresholdsFor(10, 7).two, 1);
}

TEST_F(EditInformationTest, TotalsCountTheScoringBlocksAndTargetsOfTheScene) {
    openTool(75);
    block(0, 0, "WoodObject", 0);
    block(1, 0, "StoneObject", 2);
    block(2, 0, "IronObject", 1);
    tool().place(item(PieceKind::Target, 0), {3, 0});
    tool().place(item(PieceKind::Target, 2), {4, 0});
    tool().totals();
    auto t = tool().totalsShown();
    // Iron never scores.
    int expected = 0;
    for (GameObject* o : MapWriter::layoutObjects())
        if (o->tag == "WoodObject" || o->tag == "StoneObject") expected += o->getComponent<Brick>()->score;
    // The expected sum is read from the scene's own bricks, so without this check a scene where
    // nothing scores would pass as 0 equal to 0.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(t.maxTarget, 2);
    EXPECT_EQ(t.maxScore, expected);
    EXPECT_EQ(t.two, EditInformation::thresholdsFor(75, expected).two);
    EXPECT_EQ(t.three, EditInformation::thresholdsFor(75, expected).three);
}

TEST_F(EditInformationTest, SavesUnderTheDataFolderByPaddedStageNumber) {
    // Numbers are padded to four digits, so 7 becomes 0007, and a five-digit number such as 90001
    // is kept whole.
    struct Case {
        int stage;
        const char* file;
    } cases[] = {{12, "map0012.json"}, {90001, "map90001.json"}, {7, "map0007.json"}};
    for (const Case& c : cases) {
        // Each case gets a fresh world within a single test. The calls stay balanced because
        // gtest's own SetUp comes before the first TearDown here and its own TearDown follows the
        // last SetUp.
        TearDown();
        SetUp();
        openTool(c.stage);
        // Worked out after SetUp, so that it uses the data folder of the current case.
        auto expected = engine::DataPaths::dataDir() / "Resources/Data" / c.file;
        EXPECT_EQ(GameManager::getStageFileName(c.stage, true), expected.string());
        ASSERT_TRUE(tool().save()) << tool().problem();
        EXPECT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
        EXPECT_EQ(tool().lastSaved(), std::string("Resources/Data/") + c.file);
    }
}

TEST_F(EditInformationTest, GathersEveryKindInTheWritersOrderWithItsValues) {
    openTool();
    // Placed out of order on purpose.
    tool().place(item(PieceKind::Target, 1), {5, -3});
    GameObject* iron = block(4, -3, "IronObject", 3);
    GameObject* monkey = tool().place(item(PieceKind::Monkey, 3), {-8, -3.4f});
    block(1, -3, "WoodObject", 0);
    GameObject* ground = tool().place(item(PieceKind::Ground, 1), {2, -2});
    block(0, -3, "IceObject", 6);
    GameObject* pad = tool().place(item(PieceKind::Pad, 3), {-2, -3});
    tool().place(item(PieceKind::Bonus), {3, 1});
    GameObject* stone = block(6, -3, "StoneObject", 4);
    GameObject* orphan = block(7, -3, "StoneObject", 4);
    tool().place(item(PieceKind::Launcher), {-6.5f, -3.8f});
    tool().rotateTo(*ground, -30);
    tool().scaleTo(*ground, {2, 0.5f});
    tool().setAlternate(*ground, true);
    tool().setFreeze(*iron, 7);
    tool().rotateTo(*stone, 45);
    tool().rotateTo(*monkey, 20);  // refused: monkeys are written unturned
    // The orphan has the same tag and shape as the other stone block, so only the missing
    // IndexSetting can keep it out. If it were gathered, the tags below would hold StoneObject
    // twice.
    engine::SceneManager::destroy(*orphan->getComponent<IndexSetting>());
    frames(1);

    info().gatherLayout();
    const auto& r = GameManager::lastGathered().records;
    std::vector<std::string> tags;
    for (const ObjectData& d : r) tags.push_back(d.objectTag);
    EXPECT_EQ(tags,
              (std::vector<std::string>{"BackgroundType", "MaxScore", "TwoStarScore", "ThreeStarScore", "GroundObject",
                                        "IceObject", "WoodObject", "StoneObject", "IronObject", "Monkey",
                                        "ReflectionObject", "BonusObject", "TargetObject", "ShootingTree"}))
        << "a stone block without its template index is not written";
    // The indices from here on rely on the order just checked: four stage-wide records first, then
    // the ground at 4, up to the launcher at 13.
    const ObjectData& g = r[4];
    EXPECT_EQ(g.objectType, 1);
    // A turn of -30 degrees is written as its positive equal, 360 - 30 = 330.
    EXPECT_EQ(g.dir, "330");
    EXPECT_EQ(g.sizeX, "2");
    EXPECT_EQ(g.sizeY, "0.5");
    EXPECT_EQ(g.name, "1");
    EXPECT_EQ(g.jointName, "");
    EXPECT_EQ(r[7].dir, "45");
    EXPECT_EQ(r[7].objectType, 4);
    EXPECT_FALSE(r[7].name) << "a block outside the chains is written without a name";
    EXPECT_EQ(r[8].freeze, 7);
    EXPECT_EQ(r[8].objectType, 3);
    EXPECT_EQ(r[9].objectType, 3);
    EXPECT_EQ(r[9].dir, "0");
    EXPECT_EQ(r[10].objectType, 3) << "one per pad";
    // Compared with where the pad stands now, not with the -2 it was placed at.
    EXPECT_EQ(r[10].posX, ObjectData::floatText(pad->transform().position().x));
    EXPECT_EQ(r[12].objectType, 1);
    EXPECT_EQ(r[13].posX, "-6.5");
    EXPECT_EQ(r[13].posY, "-3.8");
    // The stage-wide records have no place or size in the scene, and the fields checked here hold
    // "0".
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].posX, "0");
        EXPECT_EQ(r[i].sizeY, "0");
    }
    EXPECT_EQ(GameManager::jsonData, StageFile::toText(r));
}

}  // namespace
}  // namespace canopy::testing
