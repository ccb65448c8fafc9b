// Plays stages end to end through the stage interface, headless, and reads the run report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class StageScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("canopy-screen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stored winning script of a stage followed by `more` steps (a JSON array text).
    std::string solutionThen(int stage, const std::string& more) {
        char name[16];
        std::snprintf(name, sizeof name, "map%04d.json", stage);
        std::ifstream in(fs::path(CANOPY_SOLUTIONS) / name);
        json steps = json::parse(in);
        for (auto& s : json::parse(more)) steps.push_back(s);
        auto p = dir_ / "script.json";
        std::ofstream(p) << steps.dump();
        return p.string();
    }
    json play(std::vector<std::string> args) {
        std::vector<std::string> a{"--headless", "--report", "--seed", "1", "--data-dir", (dir_ / "data").string()};
        a.insert(a.end(), args.begin(), args.end());
        auto r = runGame(a);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? json::parse(r.out) : json();
    }
    fs::path dir_;
};

TEST_F(StageScreenTest, ClearingStageOneAndPressingNextPlaysStageTwo) {
    auto report =
        play({"--stage", "1", "--script", solutionThen(1, R"([{"until": "popup:RESULT"}, {"button": ["ResultPopUP", 3]},
                                            {"until": "state:PLAY"}])")});
    EXPECT_EQ(report["scene"], "StageScene");
    EXPECT_EQ(report["stage"], 2);
    EXPECT_EQ(report["popups"], json::parse(R"(["TUTORIAL", "CLEAR", "RESULT"])")) << report.dump();
    EXPECT_EQ(report["profile"]["challenge"]["Normal"], 2);
}

}  // namespace
}  // namespace canopy::testing
