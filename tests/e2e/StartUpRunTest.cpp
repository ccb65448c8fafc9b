// A normal start through the binary: intro, agreement and menu on the first start, straight
// to the menu on the second, and a refused agreement ends the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

// The data folder lasts for a whole test, not a single run, so a second run() starts with what the
// first one saved.
class StartUpRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("canopy-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Passes no stage, so the game goes through its normal start.
    nlohmann::json run(const std::string& script) {
        const auto file = dir_ / "script.json";
        std::ofstream(file) << script;
        auto r = runGame({"--headless", "--data-dir", (dir_ / "data").string(), "--script", file.string(), "--report"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Only the last line is the report, as other output may come before it. Trailing newlines
        // are trimmed first, then everything up to the last remaining newline is cut; with a
        // single line there is none, npos + 1 wraps to 0 and the whole text is kept.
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
    // Same data folder as before, so the agreement given in the first run still holds.
    auto second = run(R"([{"wait": 3.5}])");
    EXPECT_EQ(second["scenes"], (nlohmann::json{"BootScene", "IntroScene", "MainScene"}));
}

TEST_F(StartUpRun, RefusingTheAgreementEndsTheRun) {
    auto r = run(R"([{"button": ["AgreeScene", 1]}, {"wait": 10}])");
    EXPECT_EQ(r["scenes"], (nlohmann::json{"BootScene", "IntroScene", "AgreeScene"}));
    // Had the refusal been ignored, the ten-second wait would have pushed the game time past this
    // limit.
    EXPECT_LT(r["gameSeconds"].get<double>(), 4.0) << "the game quit at once";
}

}  // namespace
}  // namespace canopy::testing
