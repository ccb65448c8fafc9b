// The main menu through the binary: a first start plays stage 1 from the map and comes back,
// the modes open with Normal stage 99, a chosen mode is kept, and the orderly quit runs on
// termination signals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test has a folder of its own, holding the script and the game's data. Runs within one test
// share that data folder, so a later run starts from what an earlier one saved unless
// prepareProfile() rewrites the profile in between.
class MainMenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("canopy-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an earlier test process is
        // cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path data() const { return dir_ / "data"; }
    // A profile that cleared Normal up to `challenge` - 1 and saw the menu on 2025-03-01.
    void prepareProfile(int challenge, int gold = 200) {
        json records = json::array();
        // Values are stored as strings, numbers too: a `challenge` of 99 is written as "99".
        auto add = [&](const char* type, const std::string& value) {
            records.push_back({{"dataType", type}, {"data1", value}, {"data2", nullptr}});
        };
        add("saveVersionCode", "3");
        add("gold", std::to_string(gold));
        add("challengeStageNumber", std::to_string(challenge));
        // The same day that run() passes as --today, so scripts on a prepared profile can press
        // the menu's buttons without first closing EveryDayPopUp, as the first-start script does.
        add("lastContactToDay", "2025-03-01");
        fs::create_directories(data() / "Save");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the game starts. An existing profile is replaced whole; settings.json beside the Save
        // folder stays.
        std::ofstream(data() / "Save" / "playerInfomation.json") << records.dump();
    }
    // Writes the script, plays it headless with a fixed seed and day, and parses the whole of
    // standard output as one JSON document. A non-zero exit fails the test and gives a null json
    // instead of parsing.
    json run(const std::string& script, std::vector<std::string> more = {}, const std::string& launcher = "") {
        const auto file = dir_ / "script.json";
        std::ofstream(file) << script;
        std::vector<std::string> a{"--headless",    "--report", "--seed",     "1",        "--data-dir",
                                   data().string(), "--today",  "2025-03-01", "--script", file.string()};
        a.insert(a.end(), more.begin(), more.end());
        auto r = launcher.empty() ? runGame(a) : runGame(a, launcher);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json();
    }
    // A stage without a button gives a null json. Its "open" equals neither true nor false, so an
    // expectation on it fails instead of passing by accident.
    static json button(const json& report, int stage) {
        for (const auto& b : report["menu"]["buttons"])
            if (b["stage"] == stage) return b;
        return json();
    }
    fs::path dir_;
};

TEST_F(MainMenuRun, AFirstStartPlaysStageOneFromTheMapAndComesBackToStageTwo) {
    auto report = run(R"([{"until": "scene:AgreeScene"}, {"press": "AgreeButton"}, {"until": "scene:MainScene"},
        {"button": ["EveryDayPopUp", 0]}, {"stageButton": 1}, {"until": "scene:StageScene"},
        {"until": "popup:TUTORIAL", "timeout": 3}, {"waitReal": 0.3}, {"key": "back", "if": "popup:TUTORIAL"},
        {"throw": [-1.4937, -0.5734]}, {"until": "popup:RESULT", "timeout": 20},
        {"button": ["ResultPopUP", 1]}, {"until": "scene:MainScene"}])");
    // Scenes are listed in the order of entry with repeats kept, so the return to the map shows as
    // a second MainScene.
    EXPECT_EQ(report["scenes"], json::parse(R"(["BootScene", "IntroScene", "AgreeScene", "MainScene", "StageScene",
                                                "MainScene"])"));
    EXPECT_EQ(report["popup"], "NONE");
    EXPECT_EQ(report["menu"]["mode"], "Normal");
    EXPECT_EQ(report["menu"]["gold"], report["profile"]["gold"]);
    // The star count is taken from the report, not fixed here. Only stage 1 has been played, so
    // the menu's total must equal that one button's stars.
    const int stars = button(report, 1)["stars"];
    EXPECT_GE(stars, 1);
    EXPECT_EQ(report["menu"]["stars"], stars);
    EXPECT_EQ(button(report, 2)["open"], true);
    EXPECT_EQ(button(report, 2)["stars"], 0);
    EXPECT_EQ(button(report, 3)["open"], false);
    EXPECT_EQ(report["quit"], false);
}

TEST_F(MainMenuRun, TheOtherModesOpenWithNormalStage99AndTheChoiceIsKept) {
    // 99 means cleared up to stage 98, one short of what opens the modes; the 100 below means that
    // stage 99 is cleared.
    prepareProfile(99);
    // Still locked: the press reaches a disabled button and nothing happens.
    auto locked = run(R"([{"button": ["MainManager", 10]}, {"wait": 0.5}])", {"--scene", "MainScene"});
    EXPECT_EQ(locked["menu"]["mode"], "Normal");

    prepareProfile(100);
    auto hard = run(R"([{"button": ["MainManager", 10]}, {"wait": 0.1}, {"until": "scene:MainScene"}])",
                    {"--scene", "MainScene"});
    EXPECT_EQ(hard["menu"]["mode"], "Hard");
    EXPECT_EQ(button(hard, 1)["open"], true);
    EXPECT_EQ(button(hard, 2)["open"], false) << "Hard progress is its own";

    // A stage run without --mode plays in the mode chosen last.
    auto stage = run(R"([{"until": "state:PLAY", "timeout": 5}])", {"--stage", "1"});
    // The profile is not prepared again after the Hard run: the shared data folder is what carries
    // the choice from one process to the next.
    EXPECT_EQ(stage["mode"], "Hard");
}

// The saved profile's value of a record.
std::string saved(const fs::path& data, const std::string& type) {
    // Reads the file on disk, not the report, so a test can tell that a change was really written.
    // A type without a record gives an empty string.
    std::ifstream in(data / "Save" / "playerInfomation.json");
    for (const auto& r : json::parse(in))
        if (r["dataType"] == type) return r["data1"];
    return "";
}

TEST_F(MainMenuRun, ItemsAreBoughtWithGoldAndShortGoldSpendsNothing) {
    prepareProfile(5, 500);
    auto bought = run(R"([{"button": ["MainManager", 1]}, {"button": ["ShopPopUp", 1]}, {"button": ["ShopPopUp", 11]},
                          {"button": ["ShopPopUp", 999]}, {"until": "popup:NONE"}])",
                      {"--scene", "MainScene"});
    // The purchase costs 450: 500 - 450 = 50.
    EXPECT_EQ(bought["profile"]["gold"], 50);
    EXPECT_EQ(bought["profile"]["items"]["EarthQuake"], 5);
    EXPECT_EQ(bought["menu"]["gold"], 50) << "the menu's counter follows";
    EXPECT_EQ(saved(data(), "gold"), "50");
    EXPECT_EQ(saved(data(), "itemNumber_EarthQuake"), "5");

    // This run goes on with the 50 gold left by the purchase, too little for the item behind
    // button 13.
    auto refused = run(R"([{"button": ["MainManager", 1]}, {"button": ["ShopPopUp", 1]}, {"button": ["ShopPopUp", 13]},
                           {"until": "popup:ITEMFAIL"}, {"button": ["ItemFailPopUp", 1]}, {"until": "popup:SHOP"}])",
                       {"--scene", "MainScene"});
    EXPECT_EQ(refused["popups"], json::parse(R"(["SHOP", "ITEMFAIL", "SHOP"])"));
    EXPECT_EQ(refused["profile"]["gold"], 50);
    EXPECT_EQ(refused["profile"]["items"]["SnowStorm"], 2);
}

TEST_F(MainMenuRun, TheBackKeyOpensTheExitConfirmationAndLeavingQuitsInOrder) {
    prepareProfile(9);
    auto stay = run(R"([{"key": "back"}, {"until": "popup:EXIT"}, {"button": ["ExitPopUp", 1]}, {"wait": 0.5}])",
                    {"--scene", "MainScene"});
    // Closing a popup adds no entry: the list holds just EXIT although the run ends with NONE.
    EXPECT_EQ(stay["popups"], json::parse(R"(["EXIT"])"));
    EXPECT_EQ(stay["popup"], "NONE");
    EXPECT_EQ(stay["quit"], false);

    auto leave = run(R"([{"key": "back"}, {"button": ["ExitPopUp", 0]}])", {"--scene", "MainScene"});
    EXPECT_EQ(leave["quit"], true);
    std::ifstream settings(data() / "settings.json");
    json kept = json::parse(settings);
    // 9 is the challenge number prepared above. No records were written for the other three keys'
    // numbers, so they come out as 1.
    EXPECT_EQ(kept["CSN"], 9);
    for (const char* key : {"CSH", "CSW", "CSS"}) EXPECT_EQ(kept[key], 1) << key;
}

TEST_F(MainMenuRun, TerminationSignalsQuitInOrder) {
    // With --preserve-status, `timeout` passes on the game's own exit code instead of its 124. The
    // check for 0 in run() therefore holds only if the game handles the signal and exits normally;
    // dying from TERM would give 143.
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        prepareProfile(12);
        // The run would wait for days; the signal arrives after a second of wall-clock time.
        auto report = run(R"([{"wait": 99999}])", {"--scene", "MainScene", "--timeout", "100000"},
                          std::string("timeout --preserve-status -s ") + signal + " 1");
        EXPECT_EQ(report["quit"], true);
        std::ifstream settings(data() / "settings.json");
        ASSERT_TRUE(settings.good());
        json kept = json::parse(settings);
        EXPECT_EQ(kept["CSN"], 12);
        for (const char* key : {"CSH", "CSW", "CSS"}) EXPECT_EQ(kept[key], 1) << key;
        // Without this the INT round could pass on the file that the TERM round left.
        fs::remove(data() / "settings.json");
    }
}

}  // namespace
}  // namespace canopy::testing
