// Every shipped stage stands still until the first throw: played 6 s from the start of play
// without a throw, every block and target is within 0.05 units and 2 degrees of where its
// stage file puts it; a hinged link within 0.3 units, and what rests on a hinged bridge (up to 3
// units above one of its links and within 1.5 units to its side) within 0.15 units and 8
// degrees. The stage tool (tools/stages/check.py) checks the same and also looks for
// overlapping pieces and pieces outside the playfield.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kBlockTags[] = {"IceObject", "WoodObject", "StoneObject", "IronObject"};

bool isBlock(const std::string& tag) {
    for (const char* t : kBlockTags)
        if (tag == t) return true;
    return false;
}

// Stage files store positions and angles as text, such as "posX":"-7.7". A missing key or a value
// that is not a string throws and so fails the test.
double num(const json& r, const char* key) { return std::stod(r.at(key).get<std::string>()); }

// Needs both a name and a joint name. A block with a name but a null jointName stands by itself
// and gets the strict limits.
bool hinged(const json& r) { return isBlock(r["objectTag"]) && r["name"].is_string() && r["jointName"].is_string(); }

class ShippedStage : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedStage, StandsStillUntilTheFirstThrow) {
    fs::path data = fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data";
    json records = json::parse(std::ifstream(data / GetParam()));
    int stage = std::stoi(GetParam().substr(3, 4));

    // A hinged bridge gives a little under its load, and the load with it: what stands up to 3
    // units above one of its links and within 1.5 units to its side.
    std::vector<bool> link(records.size(), false), rider(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) link[i] = hinged(records[i]);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string tag = records[i]["objectTag"];
        if (link[i] || !(isBlock(tag) || tag == "TargetObject")) continue;
        for (std::size_t j = 0; j < records.size() && !rider[i]; ++j) {
            if (!link[j]) continue;
            double above = num(records[i], "posY") - num(records[j], "posY");
            double side = std::fabs(num(records[i], "posX") - num(records[j], "posX"));
            rider[i] = above >= 0 && above <= 3.0 && side <= 1.5;
        }
    }

    auto dir = fs::temp_directory_path() / ("canopy-stands-" + GetParam() + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "idle.json") << R"([{"until": "state:PLAY"}, {"key": "back", "if": "popup:TUTORIAL"},
                                           {"wait": 6}])";
    auto run = runGame({"--headless", "--stage", std::to_string(stage), "--script", (dir / "idle.json").string(),
                        "--report", "--seed", "1", "--data-dir", (dir / "data").string()});
    fs::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json report = json::parse(run.out);
    EXPECT_EQ(report["score"], 0) << "nothing broke";

    for (const char* tag : {"IceObject", "WoodObject", "StoneObject", "IronObject", "TargetObject"}) {
        std::vector<std::size_t> placed;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i]["objectTag"] == tag) placed.push_back(i);
        std::vector<json> bodies;
        for (const json& b : report["bodies"])
            if (b["tag"] == tag) bodies.push_back(b);
        ASSERT_EQ(bodies.size(), placed.size()) << tag << ": some were broken, fell out or were collected";
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const json& r = records[placed[k]];
            double still = link[placed[k]] ? 0.3 : rider[placed[k]] ? 0.15 : 0.05;
            double turn = link[placed[k]] ? 30.0 : rider[placed[k]] ? 8.0 : 2.0;
            double dx = bodies[k]["x"].get<double>() - num(r, "posX"),
                   dy = bodies[k]["y"].get<double>() - num(r, "posY");
            double da = std::fabs(std::remainder(bodies[k]["angle"].get<double>() - num(r, "dir"), 360.0));
            EXPECT_LE(std::hypot(dx, dy), still) << tag << " record " << placed[k] + 1 << " moved " << dx << ", " << dy;
            EXPECT_LE(da, turn) << tag << " record " << placed[k] + 1 << " turned";
        }
    }
}

std::vector<std::string> shippedStages() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data")) {
        std::string n = e.path().filename().string();
        // "map", four digits and ".json" make 12 characters, which leaves out tuning.json and
        // other data files.
        if (n.size() == 12 && n.rfind("map", 0) == 0 && e.path().extension() == ".json") out.push_back(n);
    }
    // Directory iteration has no defined order; sorting keeps the order of the tests the same on
    // every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Only letters, digits and underscores are allowed in a gtest parameter name, so the extension
// with its dot is cut off: "map0012".
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStage, ::testing::ValuesIn(shippedStages()),
                         [](const auto& info) { return info.param.substr(0, 7); });

}  // namespace
}  // namespace canopy::testing
