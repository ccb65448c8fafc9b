#include <nlohmann/json.hpp>

#include "MapToolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/manager/GameManager.h"
#include "game/stage/MapWriter.h"
#include "game/stage/StageFile.h"
#include "tests/e2e/RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

class EditSessionTest : public MapToolFixture {
protected:
    // A designer lays out a stage (11: no tutorial opens there) from nothing with the tool's own operations and saves
    // it.
    fs::path designAndSave() {
        openTool(11);
        tool().place(item(PieceKind::Ground, 26), {0, -4.55f});
        GameObject* rock = tool().place(item(PieceKind::Ground, 0), {0, 0});
        tool().moveTo(*rock, {2, 1.5f});
        GameObject* a = tool().place(item(PieceKind::Block, 0, "WoodObject"), {3, 1.5f});
        GameObject* b = tool().place(item(PieceKind::Block, 0, "WoodObject"), {4, 1.5f});
        int chain = tool().addChain(*rock);
        tool().addLink(chain, *a);
        tool().addLink(chain, *b);
        tool().place(item(PieceKind::Monkey, 0), {-8, -3.4f});
        tool().place(item(PieceKind::Launcher), {-6.5f, -3.8f});
        GameObject* target = tool().place(item(PieceKind::Target, 2), {0, 0});
        tool().moveTo(*target, {-2, -3.45f});
        tool().totals();
        EXPECT_TRUE(tool().save()) << tool().problem();
        return GameManager::getStageFileName(11, true);
    }
};

constexpr const char* kThrow = R"({"throw": [-1.2, 0.25]})";

TEST_F(EditSessionTest, ALaidOutStageSavesPlaysAndClears) {
    const fs::path saved = designAndSave();
    auto parsed = StageFile::parse(readFile(saved), saved.string());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The chain made it into the file: the rock anchors it, the planks hang in order.
    int named = 0;
    for (const ObjectData& r : parsed.records)
        if (r.objectTag == "WoodObject") {
            EXPECT_EQ(r.name, named == 0 ? "H0_1" : "H0_2");
            EXPECT_EQ(r.jointName, named == 0 ? "H0" : "H0_1");
            named++;
        }
    EXPECT_EQ(named, 2);
    // Design mode is left as it was: no hinges in the layout, no names from the gathering.
    for (GameObject* o : MapWriter::layoutObjects()) EXPECT_TRUE(o->getComponents<engine::HingeJoint2D>().empty());

    writeFile(dir_ / "throw.json", std::string("[") + kThrow + "]");
    auto r = runGame({"--headless", "--stage", "11", "--stage-file", saved.string(), "--script",
                      (dir_ / "throw.json").string(), "--until", "result", "--report", "--data-dir",
                      (dir_ / "play").string(), "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["popup"], "RESULT") << r.out;
    EXPECT_EQ(report["targets"]["collected"], 1) << r.out;
    EXPECT_EQ(report["targets"]["total"], 1);
}

// The same through the command line: the tool loads the file, saves it, test-plays it and
// clears it, and the result is not recorded in the profile.
TEST_F(EditSessionTest, AScriptLoadsSavesAndTestPlaysWithoutAWindow) {
    const fs::path saved = designAndSave();
    // The result's retry goes back to the tool, where the layout is as it was.
    writeFile(dir_ / "session.json",
              std::string(R"([{"tool": "load"}, {"tool": "save"}, {"tool": "play"}, )") + kThrow +
                  R"(, {"until": "result", "timeout": 60}, {"button": ["ResultPopUP", 2]}, {"tool": "totals"}])");
    const fs::path data = dir_ / "tool-data";
    auto r =
        runGame({"--headless", "--scene", "MapToolScene", "--stage", "11", "--stage-file", saved.string(), "--data-dir",
                 data.string(), "--script", (dir_ / "session.json").string(), "--report", "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    const auto& tool = report["tool"];
    EXPECT_FALSE(tool["testPlay"]) << r.out;
    EXPECT_EQ(tool["stageNumber"], 11);
    EXPECT_EQ(tool["saved"], "Resources/Data/map0011.json");
    EXPECT_EQ(tool["maxTarget"], 1);
    EXPECT_TRUE(tool["problem"].is_null()) << tool;
    EXPECT_EQ(readFile(data / "Resources/Data/map0011.json"), readFile(saved));
    EXPECT_EQ(report["profile"]["challenge"]["Normal"], 1) << "the map tool records no results";
    EXPECT_TRUE(report["log"].empty()) << "every step came true: the result showed, its retry was pressed\n" << r.out;
}

}  // namespace
}  // namespace canopy::testing
