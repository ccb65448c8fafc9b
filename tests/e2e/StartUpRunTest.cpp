// A normal start through the binary: intro, agreement and menu on the first start, straight
// to the menu on the second, and a refused agreement ends the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "tests/TempFolder.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder. Runs within one test share its data subfolder, so a later start
// finds what an earlier one saved.
class StartUpRun : public ::testing::Test {
protected:
    void SetUp() override { dir_ = makeTestFolder("canopy-startup-"); }
    void TearDown() override { fs::remove_all(dir_); }
    nlohmann::json run(const std::string& script) {
        const auto file = dir_ / "script.json";
        std::ofstream(file) << script;
        auto r = runGame({"--headless", "--data-dir", (dir_ / "data").string(), "--script", file.string(), "--report"});
        // A fatal ASSERT needs a function returning void, so a bad exit code is only recorded here
        // and parsing still goes ahead.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The report is the last line printed. Trailing newlines are cut first, then everything up
        // to the last remaining newline: "note\n{}\n" becomes "note\n{}" and then "{}". With a
        // single line find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
        // line. Empty output makes parse throw, which fails the test.
        auto lines = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
        return nlohmann::json::parse(lines.substr(lines.find_last_of('\n') + 1));
    }
    fs::path dir_;
};

TEST_F(StartUpRun, FirstStartAgreesSecondStartGoesStraightToTheMenu) {
    auto first = run(R"([{"button": ["AgreeScene", 0]}, {"wait": 0.5}])");
    EXPECT_EQ(first["scenes"], (nlohmann::json{"BootScene", "IntroScene", "AgreeScene", "MainScene"}));
    EXPECT_EQ(first["services"]["signedIn"], true);
    EXPECT_EQ(first["services"]["analytics"], 1) << "the app activation";
    // The data folder still holds the first run's agreement, so this script presses no button and
    // AgreeScene must be absent from the list.
    auto second = run(R"([{"wait": 3.5}])");
    EXPECT_EQ(second["scenes"], (nlohmann::json{"BootScene", "IntroScene", "MainScene"}));
}

TEST_F(StartUpRun, RefusingTheAgreementEndsTheRun) {
    // The script would wait 10 s after the refusal, so a game time under 4 s shows that the run
    // ended by itself and not because the script ran out.
    auto r = run(R"([{"button": ["AgreeScene", 1]}, {"wait": 10}])");
    EXPECT_EQ(r["scenes"], (nlohmann::json{"BootScene", "IntroScene", "AgreeScene"}));
    EXPECT_LT(r["gameSeconds"].get<double>(), 4.0) << "the game quit at once";
}

TEST_F(StartUpRun, EveryEntryHasTheServicesOfANormalStart) {
    // A pack paid in an earlier run that the game never took.
    const std::string ledger =
        R"({"nextOrder": 2, "pending": [{"order": "LOCAL.000001", "product": "org.canopysling.gold300"}]})";
    struct Entry {
        std::vector<std::string> args;
        // Gold this entry adds on top of the starting 200 and the 300 of the pending pack; only
        // the menu entry brings the daily gift.
        int gift;
    } entries[] = {{{"--scene", "MainScene"}, 30}, {{"--stage", "1"}, 0}, {{"--scene", "MapToolScene"}, 0}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.args[1]);
        // Each entry needs a fresh profile and an untaken purchase. Data left by the entry before
        // would carry over its gold and its already handled ledger.
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data" / "Store");
        std::ofstream(dir_ / "data" / "Store" / "purchases.json") << ledger;
        std::vector<std::string> args{"--headless", "--data-dir", (dir_ / "data").string(),
                                      "--frames",   "30",         "--report"};
        args.insert(args.end(), e.args.begin(), e.args.end());
        auto r = runGame(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
        auto report = nlohmann::json::parse(lines.substr(lines.find_last_of('\n') + 1));
        EXPECT_EQ(report["services"]["signedIn"], true);
        EXPECT_EQ(report["services"]["purchases"], 1);
        EXPECT_GE(report["services"]["analytics"].get<int>(), 1) << "the app activation";
        // The menu entry must end with 200 + 300 + 30 = 530, the other two with 500. A pack paid
        // out twice or not at all would change the sum.
        EXPECT_EQ(report["profile"]["gold"], 200 + 300 + e.gift);
    }
}

}  // namespace
}  // namespace canopy::testing
