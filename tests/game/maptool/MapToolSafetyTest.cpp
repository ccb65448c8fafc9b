/*
 * Works the map tool through its own operations and then looks at the folder on disk, to prove
 * which file a save writes and what a refused save or load leaves behind. A test opens the tool,
 * changes the layout by placing pieces or building chains, calls save or load, and reads the
 * result from three places: the return value, the text of problem(), and the files themselves. The
 * refusals come from different stages of that path: the stage number, the chains, the number of
 * bodies, the parsed text and the real location of the folder. One test leaves files aside and
 * checks the heights at which the floor and the launcher meet.
 */
#include "MapToolFixture.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/maptool/MapLayout.h"
#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

class MapToolSafetyTest : public MapToolFixture {
protected:
    // Passing true gives the path that save() writes to and that load() tries first; the tests use
    // it both to plant files beforehand and to look for results.
    fs::path stageFile(int n) { return GameManager::getStageFileName(n, true); }
};

// Opened without a number the tool starts a new stage: the main floor under the launcher's
// foot, and a number after the shipped stages that no file of the tool has yet, so its save
// names no shipped stage and replaces none of the designer's own.
TEST_F(MapToolSafetyTest, ANewStageSavesUnderAFreeNumberAfterTheShippedStages) {
    // The first number after the shipped stages is deliberately occupied below, so a tool that
    // simply took maxStage + 1 would fail: the number expected is maxStage + 2.
    const int first = GameData::maxStage + 1;
    ASSERT_TRUE(MapToolSession::shippedStage(1));
    ASSERT_FALSE(MapToolSession::shippedStage(first));
    writeFile(stageFile(first), "[]");  // the designer's earlier stage
    // The scene is loaded directly because openTool() always hands over a stage number, which
    // would bypass the choice of a free one.
    engine::SceneManager::loadNow("MapToolScene");
    settle();
    ASSERT_NE(EditInformation::getInstance(), nullptr);
    EXPECT_TRUE(tool().newStage());
    EXPECT_EQ(tool().stageNumber(), first + 1);
    EXPECT_EQ(info().StageNumber, first + 1);

    ASSERT_EQ(MapWriter::layoutObjects().size(), 2u) << "the floor and the launcher";
    GameObject* tree = engine::SceneManager::findWithTag("ShootingTree");
    GameObject* floor = nullptr;
    for (GameObject* o : MapWriter::layoutObjects())
        if (MapLayout::kindOf(*o) == PieceKind::Ground) floor = o;
    ASSERT_TRUE(tree && floor);
    const engine::Vec2 foot = tree->transform().position().xy();
    // The top is measured at the launcher's own x, and the result is optional, so it is asserted
    // before it is dereferenced.
    auto top = MapLayout::topAt(*floor, foot.x);
    ASSERT_TRUE(top);
    EXPECT_NEAR(*top, foot.y, 1e-4f) << "the launcher stands on the floor";
    EXPECT_FALSE(tool().canUndo()) << "the new layout is where undo starts";

    tool().place(item(PieceKind::Target, 0), {2, -3.45f});
    ASSERT_TRUE(tool().save()) << tool().problem();
    EXPECT_FALSE(tool().newStage());
    EXPECT_TRUE(fs::exists(stageFile(first + 1)));
    EXPECT_EQ(readFile(stageFile(first)), "[]");
    EXPECT_FALSE(fs::exists(stageFile(1)));
    // A backup appears when a save replaces an existing file, so its absence shows that the
    // designer's earlier stage was not replaced, even by equal text.
    EXPECT_FALSE(fs::exists(stageFile(first).string() + ".bak"));
}

// With the grid's snap a ground piece brought near the launcher's foot lifts or lowers to it,
// and the launcher brought near a ground piece's top stands on it; farther off nothing moves.
TEST_F(MapToolSafetyTest, TheFloorAndTheLauncherLandOnEachOther) {
    openTool(12);
    GameObject* tree = engine::SceneManager::findWithTag("ShootingTree");
    ASSERT_NE(tree, nullptr);
    const engine::Vec2 foot = tree->transform().position().xy();
    GameObject* floor = tool().place(item(PieceKind::Ground, 26), {0, -5.0f});
    ASSERT_NE(floor, nullptr);
    // The distance the floor must rise for its top to meet the foot. If the top were at -4.5 and
    // the foot at -3.8, lift would be 0.7 and the floor's own position would go from -5 to -4.3.
    const float lift = foot.y - *MapLayout::topAt(*floor, foot.x);  // where the floor rests
    // The heights are set relative to the resting height -5 + lift. Being 0.5 above or 0.55 below
    // still snaps to it, while 1.0 below stays put, so the reach of the snap lies between 0.55 and
    // 1.0. The first case also needs lift itself to be within that reach.
    struct Case {
        float y, want;
    } floorCases[] = {{-5.0f, -5.0f + lift},
                      {-5.0f + lift + 0.5f, -5.0f + lift},
                      {-5.0f + lift - 0.55f, -5.0f + lift},
                      {-5.0f + lift - 1.0f, -5.0f + lift - 1.0f},
                      {-1.0f, -1.0f}};
    for (const Case& c : floorCases) EXPECT_NEAR(tool().landing(*floor, {0.5f, c.y}).y, c.want, 1e-4f) << c.y;
    // Landing corrects the height alone; the x that was asked for comes back unchanged.
    EXPECT_NEAR(tool().landing(*floor, {0.5f, -5.0f}).x, 0.5f, 1e-6f);

    // The floor is first put at its resting height, so its top is at foot.y and the launcher's
    // expected height is the same number. Offsets of +0.4 and -0.3 are pulled to it, and +2.0 is
    // left as it is.
    tool().moveTo(*floor, {0, -5.0f + lift});
    for (const Case& c : {Case{foot.y + 0.4f, foot.y}, Case{foot.y - 0.3f, foot.y}, Case{foot.y + 2.0f, foot.y + 2.0f}})
        EXPECT_NEAR(tool().landing(*tree, {-6.0f, c.y}).y, c.want, 1e-4f) << c.y;
    GameObject* target = tool().place(item(PieceKind::Target, 0), {2, -3.3f});
    EXPECT_NEAR(tool().landing(*target, {2, -3.3f}).y, -3.3f, 1e-6f) << "only the floor and the launcher land";
}

TEST_F(MapToolSafetyTest, TheStageNumberChoosesOnlyAFileName) {
    openTool(12);
    // Covers both sides of the range: zero and negatives below it, 100000 as the first number
    // above it, and the largest int. A refusal must leave the earlier number 12 in force.
    for (int bad : {0, -1, -12, 100000, 2147483647}) {
        EXPECT_FALSE(tool().setStageNumber(bad)) << bad;
        EXPECT_EQ(tool().stageNumber(), 12);
        EXPECT_NE(tool().problem().find("1 to 99999"), std::string::npos);
    }
    // Calls the writer directly, past setStageNumber(), because the range has to hold there too: a
    // number that reaches the writer by another way must not become a file name.
    info().gatherLayout();
    for (int bad : {0, -3, 100000}) {
        auto r = GameManager::getInstance()->writeJsonFile(bad);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.problem.find("outside 1 to 99999"), std::string::npos) << r.problem;
    }
    // The check is on the folder and not on a file, so a refused write may not even create
    // directories.
    EXPECT_FALSE(fs::exists(engine::DataPaths::dataDir() / "Resources")) << "nothing was written";
}

TEST_F(MapToolSafetyTest, SavingReplacesTheFileWholeAndKeepsThePreviousOne) {
    openTool(12);
    tool().place(item(PieceKind::Target, 0), {1, 1});
    ASSERT_TRUE(tool().save());
    const std::string first = readFile(stageFile(12));
    tool().place(item(PieceKind::Target, 0), {2, 1});
    ASSERT_TRUE(tool().save());
    const std::string second = readFile(stageFile(12));
    // If both saves gave the same text, the backup check below could not tell the previous file
    // from the new one.
    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(stageFile(12).string() + ".bak"), first);
    // Only the file and its backup: no temporary files left behind.
    int files = 0;
    // The bool counts as 0 or 1. The two files expected are the stage and its .bak.
    for (const auto& e : fs::directory_iterator(stageFile(12).parent_path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST_F(MapToolSafetyTest, AMalformedFileIsReportedAndChangesNothing) {
    // The texts fail at different depths: the first is no JSON at all, the second is well formed
    // but has a template index out of range, and the third has valid records whose block names
    // three partners, A|B|A, where a block can hold two hinges.
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"([{"objectTag":"WoodObject","objectType":99,"posX":"0","posY":"0","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1"}])",
         "index 99"},
        {R"([{"objectTag":"WoodObject","objectType":0,"posX":"0","posY":"0","dir":"0","name":"H0_1","jointName":"A|B|A","sizeX":"1","sizeY":"1"},)"
         R"({"objectTag":"GroundObject","objectType":0,"posX":"0","posY":"0","dir":"0","name":"0","jointName":"A","sizeX":"1","sizeY":"1"},)"
         R"({"objectTag":"GroundObject","objectType":0,"posX":"0","posY":"0","dir":"0","name":"0","jointName":"B","sizeX":"1","sizeY":"1"}])",
         "at most two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        // The fixture is restarted by hand because gtest runs SetUp once per test, not per case;
        // otherwise files and undo steps of one case would carry over into the next.
        TearDown();
        SetUp();
        openTool(12);
        // Gives the layout a piece and the undo history a step, so that a failed load has
        // something it could wrongly clear.
        tool().place(item(PieceKind::Block, 3, "StoneObject"), {0, 0});
        writeFile(stageFile(12), c.text);
        const LayoutSnapshot before = layout();
        const bool couldUndo = tool().canUndo();
        EXPECT_FALSE(tool().load());
        EXPECT_NE(tool().problem().find(c.expect), std::string::npos) << tool().problem();
        EXPECT_NE(tool().problem().find(stageFile(12).string()), std::string::npos) << "names the file";
        // A frame is run before comparing, so that a change put off until the next frame would
        // show as well.
        frames(1);
        EXPECT_TRUE(layout().sameLayout(before));
        EXPECT_EQ(tool().canUndo(), couldUndo);
        ASSERT_TRUE(tool().undo()) << "the placing is still the last step";
    }
}

TEST_F(MapToolSafetyTest, AnArrangementTheFileCannotHoldIsNotWritten) {
    openTool(12);
    GameObject* g0 = tool().place(item(PieceKind::Ground, 0), {0, 0});
    GameObject* g1 = tool().place(item(PieceKind::Ground, 0), {5, 0});
    GameObject* a = tool().place(item(PieceKind::Block, 0, "WoodObject"), {1, 0});
    GameObject* b = tool().place(item(PieceKind::Block, 0, "WoodObject"), {2, 0});
    // b starts a chain and only then hangs as a link: its one hinge would be read back at
    // the wrong end.
    tool().addChain(*b);
    // Chain indices follow the order of the addChain calls: 0 is the chain that starts at b, 1 the
    // one that starts at g1.
    tool().addLink(0, *a);
    tool().addChain(*g1);
    tool().addLink(1, *b);
    (void)g0;
    // The problem is already reported while editing, before any save is tried; save() then has to
    // refuse for it.
    EXPECT_NE(tool().chainProblem().find("before it is a link"), std::string::npos) << tool().chainProblem();
    EXPECT_FALSE(tool().save());
    EXPECT_NE(tool().problem().find("not saved"), std::string::npos);
    EXPECT_FALSE(fs::exists(stageFile(12)));
    EXPECT_TRUE(tool().lastSaved().empty());
}

TEST_F(MapToolSafetyTest, ALayoutTheReaderWouldRefuseIsNotWritten) {
    openTool(12);
    // Groups the many placings into one undo step.
    tool().beginChange();
    // The <= places kMaxBodies + 1 pieces, one over the limit. They go in rows of twenty: i = 45
    // lands at x = 5 - 10 = -5 and y = 2 - 5 = -3.
    for (int i = 0; i <= StageFile::kMaxBodies; ++i)
        tool().place(item(PieceKind::Bonus), {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5});
    tool().endChange();
    EXPECT_FALSE(tool().save());
    EXPECT_NE(tool().problem().find("at most " + std::to_string(StageFile::kMaxBodies)), std::string::npos)
        << tool().problem();
    EXPECT_FALSE(fs::exists(stageFile(12)));
}

TEST_F(MapToolSafetyTest, ALinkedFolderCannotLeadTheFileOut) {
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    fs::create_directories(dir_ / "data");
    // The link has to exist before the save, so that the path to the stage file looks as if it
    // were inside the data folder but resolves to the folder outside it.
    fs::create_directory_symlink(outside, dir_ / "data" / "Resources");
    openTool(12);
    EXPECT_FALSE(tool().save());
    EXPECT_NE(tool().problem().find("outside"), std::string::npos) << tool().problem();
    // An empty folder means the refusal came before any subfolder or temporary file was created
    // through the link.
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(MapToolSafetyTest, ToolOutWritesWhereItIsTold) {
    const fs::path out = dir_ / "repo-assets";
    GameManager::setToolDataDir(out);
    openTool(3);
    ASSERT_TRUE(tool().save()) << tool().problem();
    // The number is padded to four digits, so 3 becomes map0003.json. lastSaved() gives the path
    // relative to the chosen folder, without that folder's name.
    EXPECT_TRUE(fs::is_regular_file(out / "Resources/Data/map0003.json"));
    EXPECT_FALSE(fs::exists(engine::DataPaths::dataDir() / "Resources"));
    EXPECT_EQ(tool().lastSaved(), "Resources/Data/map0003.json");
}

}  // namespace
}  // namespace canopy::testing
