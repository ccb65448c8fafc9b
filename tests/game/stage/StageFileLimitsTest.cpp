// Stage records that would place something where the physics cannot hold it are refused with
// the file and the record named; an iron block that gets that far anyway (placed by code, not
// by a file) does not abort the stage when the iron lock probes around it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/stage/StageFile.h"
#include "tests/game/stage/StageFixture.h"

namespace canopy::testing {
namespace {

using Stage = StageFixture;

// Builds one complete record with harmless defaults and overwrites a single value, for example
// "posX":"0" becomes "posX":"1e8". It finds the value by its opening quote, so the member must be
// one stored as a string; objectType and the null names cannot be set this way.
std::string record(const std::string& tag, const std::string& member, const std::string& value) {
    std::string r = R"({"objectTag":")";
    r.append(tag).append(
        R"(","objectType":0,"posX":"0","posY":"0","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1"})");
    std::string key = "\"";
    key.append(member).append("\":\"");
    auto at = r.find(key) + key.size();
    return r.replace(at, r.find('"', at) - at, value);
}

TEST(StageFileLimits, PositionsSizesAndAnglesBeyondSaneLimitsAreRefused) {
    struct Case {
        // The expected texts repeat the value as the file spells it, 1e8 or 1E+09, and count
        // records from 1.
        std::string tag, member, value, expect;
    } cases[] = {
        {"IronObject", "posX", "1e8", R"(record 1 ("IronObject"): "posX" 1e8 is outside -1000 to 1000)"},
        {"IronObject", "posX", "1E+09", R"("posX" 1E+09 is outside)"},
        {"WoodObject", "posY", "-5000", R"("posY" -5000 is outside -1000 to 1000)"},
        {"GroundObject", "sizeX", "100000", R"(record 1 ("GroundObject"): "sizeX" 100000 is outside -100 to 100)"},
        {"GroundObject", "sizeY", "-101", R"("sizeY" -101 is outside)"},
        {"TargetObject", "dir", "1e30", R"("dir" 1e30 is outside -3600 to 3600)"},
    };
    for (const Case& c : cases) {
        auto r = StageFile::parse(Stage::stageText({record(c.tag, c.member, c.value)}), "far.json");
        EXPECT_FALSE(r.ok()) << c.value;
        // Finding the name at position 0 means the message begins with the file name.
        EXPECT_EQ(r.error.rfind("far.json: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
    // The limits belong to the allowed range, so exactly 1000 and -1000 must parse.
    for (const char* edge : {"1000", "-1000", "0.5"})
        EXPECT_TRUE(StageFile::parse(Stage::stageText({record("IronObject", "posX", edge)}), "edge.json").ok()) << edge;
}

TEST(StageFileLimits, MoreBodiesThanAStageMayHoldAreRefused) {
    // Makes a stage of the given number of bodies. The ground piece is the first block, so the
    // loop starts at 1; a pad adds one body for each segment.
    auto pile = [](int blocks, int padSegments) {
        std::string text = record("GroundObject", "posX", "0");
        for (int i = 1; i < blocks; ++i) Stage::append(text, record("WoodObject", "posX", "3"));
        if (padSegments > 0) {
            std::string pad = record("ReflectionObject", "posX", "1");
            // objectType is a bare number that record() cannot reach, so its 14 characters, from
            // the opening quote to the 0, are replaced here.
            pad.replace(pad.find("\"objectType\":0"), 14,
                        std::string("\"objectType\":").append(std::to_string(padSegments)));
            Stage::append(text, pad);
        }
        return Stage::stageText({text});
    };
    EXPECT_TRUE(StageFile::parse(pile(300, 0), "pile.json").ok());
    // Pad segments count against the same limit as blocks: 250 + 50 = 300 is accepted, while 250 +
    // 51 = 301 below is refused.
    EXPECT_TRUE(StageFile::parse(pile(250, 50), "pile.json").ok());
    for (const std::string& text : {pile(301, 0), pile(250, 51), pile(1000, 0)}) {
        auto r = StageFile::parse(text, "pile.json");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("pile.json: "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("at most 300 are allowed"), std::string::npos) << r.error;
    }
}

class FarIron : public StageFixture {};

TEST_F(FarIron, AStageFileWithIronAtABillionIsRefusedAndNothingAborts) {
    // The helper writes 1e9f as 1E+09, the spelling the log check below looks for.
    loadStage(stageText({basics(), rec("TargetObject", 0, 2, -3), rec("IronObject", 0, 1e9f, 0)}));
    frames(60);
    auto* stage = StageManager::getInstance();
    ASSERT_NE(stage, nullptr);
    // A refused file leaves the stage in START even after a second of frames, while the manager
    // itself still exists.
    EXPECT_EQ(stage->getState(), StageManager::StageState::START);
    bool named = false;
    // Searches all errors, since other messages may be logged around this one.
    for (const auto& e : engine::Log::errors()) named |= e.find("\"posX\" 1E+09 is outside") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(FarIron, IronPlacedFarAwayByCodeSurvivesTheIronLock) {
    loadStage(stageText({basics(), rec("TargetObject", 0, 2, -3)}));
    GameData* data = GameData::getInstance();
    ASSERT_NE(data, nullptr);
    // Instantiating from the template bypasses the parser and its position limit, which is how
    // iron gets this far out at all.
    for (float x : {1e8f, 1e9f, -1e9f}) engine::SceneManager::active().instantiate(data->IronObjects[0], {x, 0, 0}, 30);
    // The lock probes every iron block half a second after the start.
    frames(60);
    // Reaching PLAY shows that the start went through with the far blocks present.
    EXPECT_EQ(StageManager::getInstance()->getState(), StageManager::StageState::PLAY);
    // Runs on for another second after the lock; the check is simply that the test gets to its
    // end.
    frames(60);
}

}  // namespace
}  // namespace canopy::testing
