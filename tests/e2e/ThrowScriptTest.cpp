// The throw's script steps (pull, release, wheel) and report fields (guide, trails, camera,
// splits, monkeys.list, bodies), played headless through the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "tests/TempFolder.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays short scripts on a small stage built for these tests, so the results don't depend on a
// shipped stage's layout. The order of the Monkey records matters: the tests expect the first one
// at index 0 of the report's list and the second at index 1.
class ThrowScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTestFolder("canopy-throw-");
        // A golden monkey, a plain one after it, an iron crate to hit (it never breaks, so it is
        // still there to report) and a target behind the tree, out of every throw's reach.
        std::ofstream(dir_ / "stage.json") << R"([
{"objectTag":"GroundObject","objectType":26,"posX":"0","posY":"-4.55","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1","freeze":0},
{"objectTag":"IronObject","objectType":6,"posX":"1","posY":"-3.425","dir":"0","name":"Crate","jointName":null,"sizeX":"1","sizeY":"1","freeze":0},
{"objectTag":"Monkey","objectType":1,"posX":"-7.7","posY":"-3.4","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1","freeze":0},
{"objectTag":"Monkey","objectType":0,"posX":"-6","posY":"-3.4","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1","freeze":0},
{"objectTag":"TargetObject","objectType":0,"posX":"-9.1","posY":"-3.45","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1","freeze":0},
{"objectTag":"ShootingTree","objectType":0,"posX":"-7","posY":"-3.8","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1","freeze":0}])";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Runs the steps and returns the report. A failed run doesn't fail the test here: it returns
    // an object holding just "err" with the standard error text, so callers check for that key
    // before reading fields. Tests that expect a refusal pass exitCode to get the code itself.
    json play(const std::string& steps, int* exitCode = nullptr) {
        std::ofstream(dir_ / "script.json") << steps;
        auto r = runGame({"--headless", "--stage", "2", "--stage-file", (dir_ / "stage.json").string(), "--script",
                          (dir_ / "script.json").string(), "--report", "--seed", "1", "--data-dir",
                          (dir_ / "data").string()});
        if (exitCode) *exitCode = r.exitCode;
        if (r.exitCode != 0) return json{{"err", r.err}};
        // The whole output is parsed, so with these arguments the binary must print nothing but
        // the report.
        return json::parse(r.out);
    }
    fs::path dir_;
};

TEST_F(ThrowScriptTest, AHeldPullShowsTheGuideAndTheWheelZoomsIn) {
    // The pull has no release after it, so the run ends with the monkey still on the band. That is
    // why the guide is showing and no trail has been laid. The second of waiting after the wheel
    // step gives the camera time to move before its size is read.
    json r = play(R"([{"until": "state:PLAY"}, {"wait": 0.2}, {"wheel": 2}, {"wait": 1},
                      {"pull": [-1.2, -0.6]}, {"wait": 0.2}])");
    ASSERT_FALSE(r.contains("err")) << r;
    EXPECT_EQ(r["guide"], 7);
    EXPECT_LT(r["camera"]["size"].get<float>(), 5.25f) << "zoomed in by the wheel";
    EXPECT_EQ(r["monkeys"]["list"][0]["state"], "SHOT") << "still held on the band";
    EXPECT_EQ(r["trails"]["main"], 0);
}

TEST_F(ThrowScriptTest, ReleaseThrowsAndTheReportFollowsTheFlight) {
    // The tap comes 0.15 s after the release, while the monkey is in flight, and sets off its
    // skill. The two splits then leave trails of their own, sub1 and sub2, beside the main one.
    // Waiting for rest lets the next monkey take its place on the band.
    json r = play(R"([{"until": "state:PLAY"}, {"wait": 0.2}, {"pull": [-1.3, -0.8]}, {"release": true},
                      {"wait": 0.15}, {"tap": [0, 3]}, {"until": "rest", "timeout": 12}])");
    ASSERT_FALSE(r.contains("err")) << r;
    EXPECT_EQ(r["guide"], 0);
    EXPECT_EQ(r["splits"], 2);
    EXPECT_GE(r["trails"]["main"].get<int>(), 3);
    EXPECT_GE(r["trails"]["sub1"].get<int>(), 3);
    EXPECT_GE(r["trails"]["sub2"].get<int>(), 3);
    const json& list = r["monkeys"]["list"];
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["type"], "Cercopithecus");
    EXPECT_EQ(list[0]["skillUsed"], true);
    EXPECT_TRUE(list[0]["firstContact"].is_array());
    EXPECT_EQ(list[1]["type"], "Baby");
    EXPECT_EQ(list[1]["state"], "SHOT") << "the next monkey is on the band";
    EXPECT_TRUE(list[1]["firstContact"].is_null());
    for (const char* k : {"x", "y", "size"}) EXPECT_TRUE(r["camera"][k].is_number()) << k;
    bool crate = false;
    for (const json& b : r["bodies"]) {
        // Checked before the reads below, since operator[] on a const json object is undefined for
        // a missing key.
        for (const char* k : {"name", "tag", "x", "y", "angle"}) ASSERT_TRUE(b.contains(k)) << b;
        // Angles lie in the half-open range above -180 up to and including 180, so a half turn has
        // one form only: 180, never -180.
        EXPECT_GT(b["angle"].get<float>(), -180.0f);
        EXPECT_LE(b["angle"].get<float>(), 180.0f);
        crate = crate || b["name"] == "Crate";
    }
    EXPECT_TRUE(crate);
}

TEST_F(ThrowScriptTest, MonkeysThatLeftKeepTheirLastRecord) {
    // Unlike the flight above there is no tap, so skillUsed must stay false. The 5 s after coming
    // to rest give the thrown monkey time to leave; its entry then keeps its first contact but has
    // a null position.
    json r = play(R"([{"until": "state:PLAY"}, {"throw": [-1.3, -0.8]}, {"until": "rest", "timeout": 12},
                      {"wait": 5}])");
    ASSERT_FALSE(r.contains("err")) << r;
    const json& first = r["monkeys"]["list"][0];
    EXPECT_EQ(first["state"], "EXIT");
    EXPECT_TRUE(first["position"].is_null()) << "gone from the stage";
    EXPECT_TRUE(first["firstContact"].is_array());
    EXPECT_EQ(first["skillUsed"], false);
}

TEST_F(ThrowScriptTest, MalformedStepsAreRefused) {
    // Each script breaks one step in its own way: a release that isn't true, a wheel turn of zero,
    // and a pull with one coordinate instead of two. All three must end with exit code 2, and the
    // message names the script that did not.
    for (const char* bad : {R"([{"release": false}])", R"([{"wheel": 0}])", R"([{"pull": [1]}])"}) {
        int code = 0;
        json r = play(bad, &code);
        EXPECT_EQ(code, 2) << bad;
    }
}

}  // namespace
}  // namespace canopy::testing
