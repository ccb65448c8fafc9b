/*
 * Switches the map tool from design mode to test play and checks both directions of the change. A
 * layout is placed and chained, play() builds the running stage from it, and frames are then run
 * so that physics and the HUD can act. From there one test returns through the game manager and
 * compares layout and undo history with the state before, while the other presses the HUD's save
 * button and compares the file with the gathered text. After play() or gotoMapTool() the tool must
 * settle before anything is read.
 */
#include "../TestWorld.h"
#include "MapToolFixture.h"
#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/StageSceneChangeBtns.h"

namespace canopy::testing {
namespace {

using engine::GameObject;

class TestPlayTest : public MapToolFixture {
protected:
    // Counts the physics joints on the layout's pieces. In design mode a chain is only data, so
    // this is 0 there and becomes 1 for the single link in play.
    int hinges() {
        int n = 0;
        for (GameObject* o : MapWriter::layoutObjects())
            n += static_cast<int>(o->getComponents<engine::HingeJoint2D>().size());
        return n;
    }
};

// Test play runs the laid-out stage in the same run; going back to the tool (the result's
// retry does it through the game manager) gives the layout back as it was, undo included.
TEST_F(TestPlayTest, PlaysTheLayoutAndComesBackToItAsItWas) {
    openTool(11);
    tool().place(item(PieceKind::Ground, 26), {0, -4.55f});
    GameObject* rock = tool().place(item(PieceKind::Ground, 0), {1, 1.5f});
    GameObject* plank = tool().place(item(PieceKind::Block, 1, "WoodObject"), {2.5f, 1.5f});
    tool().addChain(*rock);
    tool().addLink(0, *plank);
    tool().place(item(PieceKind::Target, 0), {-2, -3.45f});
    tool().place(item(PieceKind::Monkey, 2), {-8, -3.4f});
    const LayoutSnapshot before = layout();
    ASSERT_EQ(StageManager::getInstance(), nullptr) << "no stage controller runs in design mode";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "nothing moves in design mode";

    tool().play();
    settle();
    // Settling only finishes the switch to play; the further frames give the plank time to swing.
    frames(90);
    ASSERT_TRUE(tool().testPlaying());
    StageManager* stage = StageManager::getInstance();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getState(), StageManager::StageState::PLAY);
    EXPECT_EQ(stage->getAllTargetsNumber(), 1);
    EXPECT_EQ(hinges(), 1) << "the chain hangs by its hinge in play";
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    // The plank swings down from its rock while the stage plays.
    GameObject* swinging = nullptr;
    // The plank is looked up again by tag, so the test does not depend on the design mode pointer
    // outliving the switch to play.
    for (GameObject* o : MapWriter::layoutObjects())
        if (o->tag == "WoodObject") swinging = o;
    ASSERT_NE(swinging, nullptr);
    // It was placed at 1.5, so a height below 1.4 means it has really dropped and not merely
    // trembled.
    EXPECT_LT(swinging->transform().position().y, 1.4f);

    ASSERT_NE(GameManager::getInstance(), nullptr);
    GameManager::getInstance()->gotoMapTool();
    settle();
    EXPECT_FALSE(tool().testPlaying());
    EXPECT_EQ(StageManager::getInstance(), nullptr);
    EXPECT_EQ(hinges(), 0);
    const LayoutSnapshot after = layout();
    EXPECT_TRUE(after.sameLayout(before));
    // The smaller size keeps the indices valid even if the comparison above failed, since EXPECT
    // lets the test go on. Comparing piece by piece as text also shows which record differs.
    for (std::size_t i = 0; i < std::min(after.records.size(), before.records.size()); ++i)
        EXPECT_EQ(StageFile::toText({after.records[i]}) + after.names[i],
                  StageFile::toText({before.records[i]}) + before.names[i]);
    EXPECT_EQ(after.chains, before.chains);
    ASSERT_TRUE(tool().canUndo());
    ASSERT_TRUE(tool().undo());
    // Four records stand for no object in the scene, and one belongs to the monkey. Five placed
    // pieces and the launcher make six objects and ten records, so 10 - 4 - 1 = 5 objects remain.
    EXPECT_EQ(MapWriter::layoutObjects().size(), before.records.size() - 4 - 1) << "the monkey's placing undone";
}

// The HUD's save button belongs to test play: pressed as a designer would, it writes what the
// run gathered when it began, and the play goes on. The developers' stage arrows stay away.
TEST_F(TestPlayTest, TheHudSavesTheStageDuringTestPlay) {
    openTool(13);
    tool().place(item(PieceKind::Ground, 26), {0, -4.55f});
    tool().place(item(PieceKind::Block, 1, "WoodObject"), {2.5f, -3.2f});
    tool().place(item(PieceKind::Target, 0), {-2, -3.45f});
    tool().place(item(PieceKind::Monkey, 2), {-8, -3.4f});
    const std::filesystem::path file = GameManager::getStageFileName(13, true);
    // The arrows are switched on, so their absence below is due to test play and not to the
    // setting. The flag is static and is put back before the first assertion that could end the
    // test early.
    StageSceneChangeBtns::offered = true;
    tool().play();
    settle();
    frames(30);
    StageSceneChangeBtns::offered = false;
    ASSERT_TRUE(tool().testPlaying());
    EXPECT_EQ(ButtonBinding::find("StageSceneChangeBtns", 1), nullptr) << "test play keeps to its stage";
    // Copied before the button is pressed, so the file is compared with what the run had gathered
    // by then.
    const std::string gathered = GameManager::jsonData;
    ASSERT_FALSE(gathered.empty());
    ASSERT_FALSE(std::filesystem::exists(file)) << "nothing saved yet";

    ButtonBinding* save = ButtonBinding::find(StageUIManager::kSaveOwner, 0);
    ASSERT_NE(save, nullptr) << "the save button shows during test play";
    // The button must be usable before the tap; otherwise a missing file would not tell a dead
    // button from a failed save.
    ASSERT_TRUE(save->usable());
    tapAt(save->centre());
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << tool().problem();
    EXPECT_EQ(readFile(file), gathered);
    EXPECT_EQ(tool().lastSaved(), "Resources/Data/map0013.json");
    EXPECT_TRUE(tool().testPlaying()) << "saving does not end the test play";
}

}  // namespace
}  // namespace canopy::testing
