/*
 * Checks the undo history of the map tool by comparing whole layout snapshots instead of single
 * fields. A table of edits runs against the same small stage, and each edit has to come back with
 * one undo and return with one redo. Further tests cover how moves are grouped into a step, edits
 * that change nothing, the loss of redo after a new edit, and the selection. Undo may rebuild the
 * scene, so pieces are looked up again afterwards and not kept by pointer.
 */
#include <functional>

#include "MapToolFixture.h"
#include "engine/core/GameObject.h"
#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"

namespace canopy::testing {
namespace {

using engine::GameObject;

class UndoRedoTest : public MapToolFixture {
public:
    // A small stage with a chain of three ice planks hanging from a rock, given to the tool
    // as stage 12's file.
    void openBase() {
        // The last argument is the name that links can hang from; an empty one makes ground that
        // carries no chain.
        auto g = [](int type, float x, float y, const char* anchor) {
            return ObjectData("GroundObject", type, x, y, 0.0f, std::string("0"), std::string(anchor), 1.0f, 1.0f, 0);
        };
        // Links refer to the piece before them, so the rock's H0 carries H0_1, which carries H0_2,
        // which carries H0_3.
        auto link = [](float x, const char* name, const char* to) {
            return ObjectData("IceObject", 0, x, -0.5f, 0.0f, std::string(name), std::string(to), 1.0f, 1.0f, 0);
        };
        // The order matters to the edits below, which pick pieces by tag and position:
        // GroundObject 0 is the floor and 1 is the rock.
        std::vector<ObjectData> r = {
            ObjectData("BackgroundType", 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0),
            g(26, 0, -4.55f, ""),
            g(0, -1, -0.5f, "H0"),
            link(0, "H0_1", "H0"),
            link(1, "H0_2", "H0_1"),
            link(2, "H0_3", "H0_2"),
            ObjectData("StoneObject", 1, 3.0f, -3.6f, 0.0f, 1.0f, 1.0f, 0),
            ObjectData("Monkey", 0, -8.0f, -3.4f, 0.0f, 1.0f, 1.0f, 0),
            ObjectData("TargetObject", 0, 3.0f, -3.0f, 0.0f, 1.0f, 1.0f, 0),
            ObjectData("BonusObject", 0, 2.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0),
            ObjectData("ShootingTree", 0, -7.0f, -3.8f, 0.0f, 1.0f, 1.0f, 0),
        };
        writeFile(dir_ / "base.json", StageFile::toText(r));
        // The override must be in place before load(), so that stage 12 is read from this file.
        StageFile::setOverride(12, (dir_ / "base.json").string());
        openTool(12);
        ASSERT_TRUE(tool().load()) << tool().problem();
        // Confirms that the names were joined into one chain of three links, which the chain edits
        // rely on when they use index 0.
        ASSERT_EQ(info().hingeObjects.size(), 1u);
        ASSERT_EQ(info().hingeObjects[0].objects.size(), 3u);
    }
    // The n-th piece of a tag in the writer's order.
    GameObject* nth(const std::string& tag, int n = 0) {
        // The && lowers n only for pieces with the right tag, so nth("IceObject", 1) passes over
        // one ice plank and returns the second.
        for (GameObject* o : MapWriter::layoutObjects())
            if (o->tag == tag && n-- == 0) return o;
        ADD_FAILURE() << "no " << tag;
        return nullptr;
    }
};

// Every kind of edit is one step: undo gives back the layout before it, redo the one after.
TEST_F(UndoRedoTest, EveryEditUndoesAndRedoes) {
    // The edits receive the fixture as an argument, so the lambdas need no captures. An edit has
    // to amount to exactly one undo step, since the loop undoes once.
    struct Case {
        const char* what;
        std::function<void(UndoRedoTest&)> edit;
    } cases[] = {
        {"place",
         [](UndoRedoTest& t) {
             t.tool().place(t.item(PieceKind::Block, 2, "IceObject"), {1, 2});
         }},
        {"move",
         [](UndoRedoTest& t) {
             t.tool().moveTo(*t.nth("IceObject"), {0.25f, 1.5f});
         }},
        {"rotate", [](UndoRedoTest& t) { t.tool().rotateTo(*t.nth("IceObject", 1), 30); }},
        {"scale ground",
         [](UndoRedoTest& t) {
             t.tool().scaleTo(*t.nth("GroundObject", 1), {1.5f, 2});
         }},
        {"freeze", [](UndoRedoTest& t) { t.tool().setFreeze(*t.nth("StoneObject"), 5); }},
        {"rename", [](UndoRedoTest& t) { t.tool().setName(*t.nth("StoneObject"), "keystone"); }},
        {"alternate art", [](UndoRedoTest& t) { t.tool().setAlternate(*t.nth("GroundObject"), true); }},
        {"change template", [](UndoRedoTest& t) { t.tool().setType(*t.nth("IceObject", 2), "StoneObject", 1); }},
        {"pad count",
         [](UndoRedoTest& t) {
             t.tool().place(t.item(PieceKind::Pad, 2), {-3, -3});
         }},
        {"move the launcher",
         [](UndoRedoTest& t) {
             t.tool().place(t.item(PieceKind::Launcher), {-6, -3.8f});
         }},
        {"delete a link", [](UndoRedoTest& t) { t.tool().remove(*t.nth("IceObject", 1)); }},
        {"new chain",
         [](UndoRedoTest& t) {
             // Adding the chain and adding its link would be separate steps; the bracket makes
             // them one, as the loop expects.
             t.tool().beginChange();
             int c = t.tool().addChain(*t.nth("GroundObject"));
             t.tool().addLink(c, *t.nth("StoneObject"));
             t.tool().endChange();
         }},
        {"drop a chain", [](UndoRedoTest& t) { t.tool().removeChain(0); }},
        {"drop a link", [](UndoRedoTest& t) { t.tool().removeLastLink(0); }},
        {"background", [](UndoRedoTest& t) { t.tool().setBackground(3); }},
        {"clear",
         [](UndoRedoTest& t) {
             // A reset takes frames to finish, so the tool settles before the layout after it is
             // gathered.
             t.tool().reset();
             t.settle();
         }},
        {"load", [](UndoRedoTest& t) { ASSERT_TRUE(t.tool().load()) << t.tool().problem(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        openBase();
        // Loading the file again over the same layout would change nothing and fail the check
        // below, so the tool is emptied first. This happens before the snapshot and is therefore
        // not part of the edit.
        if (std::string(c.what) == "load") tool().reset(), settle();
        const LayoutSnapshot before = layout();
        c.edit(*this);
        const LayoutSnapshot after = layout();
        // Without this, an edit that did nothing would pass the undo and redo checks trivially.
        ASSERT_FALSE(after.sameLayout(before)) << "the edit changed nothing";
        ASSERT_TRUE(tool().undo());
        EXPECT_TRUE(layout().sameLayout(before));
        ASSERT_TRUE(tool().redo());
        EXPECT_TRUE(layout().sameLayout(after));
        // And back again, through a rebuilt scene.
        ASSERT_TRUE(tool().undo());
        EXPECT_TRUE(layout().sameLayout(before));
    }
}

TEST_F(UndoRedoTest, ADragIsOneStepAndANothingIsNone) {
    openTool();
    GameObject* b = tool().place(item(PieceKind::Block, 0, "WoodObject"), {0, 0});
    const LayoutSnapshot placed = layout();
    tool().beginChange();
    // Three moves inside one bracket must leave a single step that leads straight back to x = 0,
    // not to 1.0.
    for (float x : {0.5f, 1.0f, 1.5f}) tool().moveTo(*b, {x, 0});
    tool().endChange();
    tool().moveTo(*tool().selected(), {1.5f, 0});  // where it is already
    // If the move to the same place had been recorded, this undo would only remove that and leave
    // the block at 1.5. The next undo takes back the placing itself, and the history is then
    // empty.
    ASSERT_TRUE(tool().undo());
    EXPECT_TRUE(layout().sameLayout(placed));
    ASSERT_TRUE(tool().undo());
    EXPECT_TRUE(MapWriter::layoutObjects().size() == 1u) << "only the launcher is left";
    EXPECT_FALSE(tool().canUndo());
    // A new edit after undo drops what could be redone.
    tool().place(item(PieceKind::Bonus), {2, 2});
    EXPECT_FALSE(tool().canRedo());
}

TEST_F(UndoRedoTest, UndoKeepsTheSelectionOnTheSamePiece) {
    openTool();
    tool().place(item(PieceKind::Block, 0, "WoodObject"), {0, 0});
    GameObject* b = tool().place(item(PieceKind::Block, 1, "WoodObject"), {3, 0});
    tool().rotateTo(*b, 90);
    // The last step was the rotation of b, so both blocks are still there and the selection could
    // land on the wrong one.
    ASSERT_TRUE(tool().undo());
    ASSERT_NE(tool().selected(), nullptr);
    // The piece is recognised by its place, as the other block stands at x = 0; the angle then
    // shows that the turn to 90 was undone.
    EXPECT_EQ(tool().selected()->transform().position().x, 3.0f);
    EXPECT_EQ(tool().selected()->transform().rotation(), 0.0f);
}

}  // namespace
}  // namespace canopy::testing
