#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

// Normal scripts lie in the solutions folder itself; the modes whose rules change the physics
// (wind, strong) keep their own in a subfolder named after the mode. Hard only shortens the aiming
// guide and drops the trails, so the Normal scripts must clear it too.
struct Solution {
    std::string mode;  // as --mode takes it
    std::string file;  // mapNNNN.json
};

void PrintTo(const Solution& s, std::ostream* os) { *os << s.mode << "/" << s.file; }

fs::path folderOf(const std::string& mode) {
    return mode == "normal" || mode == "hard" ? fs::path(CANOPY_SOLUTIONS) : fs::path(CANOPY_SOLUTIONS) / mode;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".json") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

const char* const kModes[] = {"normal", "hard", "wind", "strong"};

std::vector<Solution> solutions() {
    std::vector<Solution> out;
    for (const char* mode : kModes)
        for (const auto& f : filesIn(folderOf(mode))) out.push_back({mode, f});
    return out;
}

class StoredSolution : public ::testing::TestWithParam<Solution> {};

// Every shipped stage has a stored winning script per mode; replaying it must clear the stage.
TEST_P(StoredSolution, ClearsItsStage) {
    const Solution& s = GetParam();
    ASSERT_EQ(s.file.size(), 12u) << "solutions are named mapNNNN.json";
    std::string digits = s.file.substr(3, 4);
    ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << s.file;
    int stage = std::stoi(digits);
    auto data = fs::temp_directory_path() / ("canopy-solution-" + s.mode + digits + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    auto r = runGame({"--headless", "--stage", std::to_string(stage), "--mode", s.mode, "--script",
                      (folderOf(s.mode) / s.file).string(), "--until", "result", "--report", "--data-dir",
                      data.string(), "--seed", "1"});
    fs::remove_all(data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["popup"], "RESULT") << r.out;
    EXPECT_EQ(report["targets"]["collected"], report["targets"]["total"]) << r.out;
    EXPECT_GE(report["stars"].get<int>(), 1);
    // A fresh profile's challenge stage is 1: only clearing stage 1 opens the next one.
    std::string modeName = s.mode == "normal" ? "Normal"
                           : s.mode == "hard" ? "Hard"
                           : s.mode == "wind" ? "Wind"
                                              : "Strong";
    EXPECT_EQ(report["mode"], modeName);
    EXPECT_EQ(report["profile"]["challenge"][modeName], stage == 1 ? 2 : 1);
    if (s.mode == "wind") {
        EXPECT_GT(report["wind"]["power"].get<double>(), 0) << "the wind blew";
    }
    if (s.mode == "strong") {
        EXPECT_EQ(report["vines"], report["targets"]["total"]) << "every target had its vine";
    }
}

// The replay above only covers the stages that have a script; this keeps it that way for all.
TEST(StoredSolutions, EveryShippedStageHasOneInEveryMode) {
    int stages = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data")) {
        std::string n = e.path().filename().string();
        if (n.rfind("map", 0) != 0 || e.path().extension() != ".json") continue;
        stages++;
        for (const char* mode : kModes) {
            auto solved = filesIn(folderOf(mode));
            EXPECT_NE(std::find(solved.begin(), solved.end(), n), solved.end())
                << "no stored " << mode << " solution for " << n;
        }
    }
    EXPECT_GT(stages, 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StoredSolution);
INSTANTIATE_TEST_SUITE_P(Shipped, StoredSolution, ::testing::ValuesIn(solutions()),
                         [](const auto& info) { return info.param.mode + "_" + info.param.file.substr(0, 7); });

}  // namespace
}  // namespace canopy::testing
