// A tuning file that is broken or hostile is refused with one line naming the file and the
// member, before anything reaches the physics or a table is read past its end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/content/GameContent.h"
#include "game/manager/GameData.h"

namespace canopy {
namespace {

using nlohmann::json;

// Parses the file anew on every call, so a caller may damage its copy freely. If the file cannot
// be opened the text is empty and json::parse throws, which fails the test.
json shippedTuning() {
    std::ifstream in(std::string(CANOPY_SOURCE_ASSETS) + "/Resources/Data/tuning.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// The baseline for the refusals below: the undamaged file must load, or a refusal there would
// prove nothing about the one member changed. The text goes through parse and dump first, the same
// route the damaged copies take.
TEST(TuningLoader, TheShippedFileFillsEveryTable) {
    GameData data;
    std::string problem;
    ASSERT_TRUE(content::applyTuningText(data, shippedTuning().dump(), "tuning.json", problem)) << problem;
    EXPECT_EQ(data.IceObjects.size(), 9u);
    EXPECT_EQ(data.IronObjects.size(), 9u);
    EXPECT_EQ(data.groundObjects.size(), 27u);
    EXPECT_EQ(data.monkeyObject.size(), 8u);
    EXPECT_FALSE(data.targetObjects.empty());
    EXPECT_EQ(data.skeletonBackgrounds.size(), 8u);
    EXPECT_TRUE(data.bonusObject);
}

// Each case damages one place in an otherwise valid document, so the message can be pinned to that
// member.
TEST(TuningLoader, RefusesBrokenFilesNamingTheMember) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string expect;  // the member path and the problem, as the message gives them
    };
    // The expected texts are matched as substrings. Some stop at "outside" or "needs one of",
    // which leaves the exact limits or the list of kinds free to change without breaking the case.
    // Others spell the range out: the floor's index must be 26, the last of the 27 ground entries.
    const std::vector<Case> cases{
        {"array one short", [](json& j) { j["materials"]["wood"]["health"].erase(0); },
         "\"materials.wood.health\" has 8 entries; 9 needed"},
        {"empty ground table", [](json& j) { j["ground"] = json::array(); },
         "\"ground\" has 0 entries; 1 to 64 needed"},
        {"absurd filler count", [](json& j) { j["groundFillerUntil"] = 2000000000; },
         "\"groundFillerUntil\" is 2000000000, outside 0 to 256"},
        {"absurd background count", [](json& j) { j["backgrounds"] = 2000000000; },
         "\"backgrounds\" is 2000000000, outside 1 to 8"},
        {"missing member", [](json& j) { j["scene"].erase("GravitySetting"); }, "\"scene.GravitySetting\" is missing"},
        {"missing monkey member", [](json& j) { j["monkeys"][2].erase("mass"); }, "\"monkeys[2].mass\" is missing"},
        {"text for a number", [](json& j) { j["scene"]["SpeedSetting"] = "fast"; },
         "\"scene.SpeedSetting\" is not a number"},
        {"huge mass", [](json& j) { j["materials"]["iron"]["mass"][3] = 1e30; },
         "\"materials.iron.mass[3]\" is 1e+30, outside"},
        {"zero-size box", [](json& j) { j["blockShapes"][0]["collider"]["box"][1] = 0; },
         "\"blockShapes[0].collider.box[1]\" is 0, outside"},
        {"no collider kind", [](json& j) { j["blockShapes"][1]["collider"] = json::object(); },
         "\"blockShapes[1].collider\" needs one of"},
        {"degenerate polygon",
         [](json& j) {
             // The three points lie on the line y = x, so the outline has three corners but an
             // area of 0.
             j["blockShapes"][4]["collider"]["polygon"] = {{0, 0}, {1, 1}, {2, 2}};
         },
         "\"blockShapes[4].collider.polygon\" encloses no area"},
        {"concave polygon",
         [](json& j) {
             // Going round from (-2, -1), the outline turns left at (2, -1) but right at (0,
             // -0.5), which makes a dent. It does enclose an area, so only a check of the turns
             // can refuse it.
             j["ground"][4]["collider"]["polygon"] = {{-2, -1}, {2, -1}, {0, -0.5}, {0, 1}};
         },
         "\"ground[4].collider.polygon\" is not a convex outline"},
        {"short pair", [](json& j) { j["targets"][0]["size"] = {0.7}; }, "\"targets[0].size\" has 1 entries; 2 needed"},
        {"floor out of place", [](json& j) { j["mainFloor"]["index"] = 3; },
         "\"mainFloor.index\" is 3, outside 26 to 26"},
        {"bounciness gaining energy", [](json& j) { j["pad"]["bounciness"] = 5; }, "\"pad.bounciness\" is 5, outside"},
        {"not an object", [](json& j) { j = json::array(); }, "the document is not an object"},
        {"nine monkeys", [](json& j) { j["monkeys"].push_back(j["monkeys"][0]); }, "\"monkeys\" has 9 entries; 1 to 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy and a fresh GameData for every case, so damage or leftovers from one cannot
        // explain the result of the next.
        json j = shippedTuning();
        c.change(j);
        GameData data;
        std::string problem;
        EXPECT_FALSE(content::applyTuningText(data, j.dump(), "/x/tuning.json", problem));
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the file's path.
        EXPECT_EQ(problem.rfind("/x/tuning.json: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.expect), std::string::npos) << problem;
        // Nothing half-read stays behind.
        EXPECT_TRUE(data.groundObjects.empty() && data.IceObjects.empty() && data.monkeyObject.empty());
    }
    // These fail in the JSON parser itself, before there is any member to name. They must still
    // come back as false with the path in front, not as an exception. The last one opens 64 arrays
    // and closes none.
    const std::vector<std::string> unparsable{"", "{", "[1,2", std::string(64, '[')};
    for (const std::string& text : unparsable) {
        GameData data;
        std::string problem;
        EXPECT_FALSE(content::applyTuningText(data, text, "/x/tuning.json", problem)) << text;
        EXPECT_EQ(problem.rfind("/x/tuning.json: ", 0), 0u) << problem;
    }
}

}  // namespace
}  // namespace canopy
