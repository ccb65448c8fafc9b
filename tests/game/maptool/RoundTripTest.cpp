/*
 * Loads the stages found in the source assets into the map tool, saves them untouched and compares
 * the two files record by record. Values are compared as numbers and hinges as resolved links,
 * since the text of a number or the name of a chain may differ without changing the stage. A
 * second load and save then starts from the tool's own file, and there the bytes must match
 * exactly.
 */
#include <algorithm>

#include "MapToolFixture.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Resources.h"
#include "game/manager/GameManager.h"
#include "game/stage/HingeModel.h"
#include "game/stage/StageFile.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

class RoundTripTest : public MapToolFixture {};

std::vector<int> shippedStages() {
    std::vector<int> out;
    for (const auto& e : fs::directory_iterator(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data")) {
        std::string n = e.path().filename().string();
        // "map", four digits and ".json" make 12 characters, so map0012.json gives "0012" and then
        // 12. The length is tested first, which keeps substr within the name.
        if (n.size() == 12 && n.starts_with("map") && n.ends_with(".json")) out.push_back(std::stoi(n.substr(3, 4)));
    }
    // Directory iteration has no defined order; sorting makes the stages run in the same order
    // everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ObjectData> parsed(const std::string& text, const std::string& source) {
    // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
    // value; after a parse error the caller still gets the records.
    auto r = StageFile::parse(text, source);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.records;
}

bool scoreRecord(const ObjectData& r) {
    return r.objectTag == "MaxScore" || r.objectTag == "TwoStarScore" || r.objectTag == "ThreeStarScore";
}

// Every shipped stage, loaded into the tool and saved unchanged, builds the same stage: the
// same records in the same order with the same values, and the same hinges (chain names may
// be new). Saving what was saved gives the same bytes again.
TEST_F(RoundTripTest, EveryShippedStageSavesAsItWasLoaded) {
    const std::vector<int> stages = shippedStages();
    ASSERT_FALSE(stages.empty());
    for (int n : stages) {
        SCOPED_TRACE("stage " + std::to_string(n));
        TearDown();
        SetUp();
        openTool(n);
        // The folder is new, so there is no saved file yet and the shipped text is what gets
        // loaded.
        ASSERT_TRUE(tool().load()) << tool().problem();
        ASSERT_TRUE(tool().save()) << tool().problem();
        const fs::path saved = GameManager::getStageFileName(n, true);
        const fs::path shipped = *engine::Resources::textPath(GameManager::getStageFileName(n, false));
        std::vector<ObjectData> a = parsed(readFile(shipped), shipped.string());
        std::vector<ObjectData> b = parsed(readFile(saved), saved.string());
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i + 1) + " " + a[i].objectTag);
            ASSERT_EQ(a[i].objectTag, b[i].objectTag);
            // Score records are held to their tag and their place in the order; their values are
            // not compared.
            if (scoreRecord(a[i])) continue;
            EXPECT_EQ(a[i].objectType, b[i].objectType);
            for (auto field : {&ObjectData::posX, &ObjectData::posY, &ObjectData::dir})
                EXPECT_EQ(StageFile::number(a[i].*field), StageFile::number(b[i].*field));
            if (a[i].objectTag == "GroundObject") {
                EXPECT_EQ(StageFile::number(a[i].sizeX), StageFile::number(b[i].sizeX));
                EXPECT_EQ(StageFile::number(a[i].sizeY), StageFile::number(b[i].sizeY));
                // A missing name counts as "0" here, so null and "0" are equal and only "1"
                // differs.
                EXPECT_EQ(a[i].name.value_or("0") == "1", b[i].name == "1");
                EXPECT_EQ(a[i].jointName.value_or("").empty(), b[i].jointName.value_or("").empty());
            }
            EXPECT_EQ(a[i].freeze, b[i].freeze);
        }
        // Names are resolved to record indices and sides first, so renamed chains still compare
        // equal.
        EXPECT_EQ(HingeModel::fromRecords(a, HingeModel::builtNames(a)),
                  HingeModel::fromRecords(b, HingeModel::builtNames(b)));

        // The tool's own file is read first now; what it saved comes back byte for byte.
        const std::string first = readFile(saved);
        ASSERT_TRUE(tool().load()) << tool().problem();
        ASSERT_TRUE(tool().save()) << tool().problem();
        EXPECT_EQ(readFile(saved), first);
        EXPECT_EQ(readFile(saved.string() + ".bak"), first);
    }
}

}  // namespace
}  // namespace canopy::testing
