#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> solutionFiles() {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(CANOPY_SOLUTIONS, ec)) return out;
    for (const auto& e : fs::directory_iterator(CANOPY_SOLUTIONS))
        if (e.path().extension() == ".json") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class StoredSolution : public ::testing::TestWithParam<std::string> {};

// Every shipped stage has a stored winning script; replaying it must clear the stage.
TEST_P(StoredSolution, ClearsItsStage) {
    std::string name = GetParam();
    ASSERT_EQ(name.size(), 12u) << "solutions are named mapNNNN.json";
    std::string digits = name.substr(3, 4);
    ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << name;
    int stage = std::stoi(digits);
    auto data = fs::temp_directory_path() / ("canopy-solution-" + digits + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    auto r = runGame({"--headless", "--stage", std::to_string(stage), "--script",
                      (fs::path(CANOPY_SOLUTIONS) / name).string(), "--until", "result", "--report", "--data-dir",
                      data.string(), "--seed", "1"});
    fs::remove_all(data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["popup"], "RESULT") << r.out;
    EXPECT_EQ(report["targets"]["collected"], report["targets"]["total"]) << r.out;
    EXPECT_GE(report["stars"].get<int>(), 1);
    // A fresh profile's challenge stage is 1: only clearing stage 1 opens the next one.
    EXPECT_EQ(report["profile"]["challenge"]["Normal"], stage == 1 ? 2 : 1);
}

// The replay below only covers the stages that have a script; this keeps it that way for all.
TEST(StoredSolutions, EveryShippedStageHasOne) {
    auto solved = solutionFiles();
    int stages = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CANOPY_SOURCE_ASSETS) / "Resources/Data")) {
        std::string n = e.path().filename().string();
        if (n.rfind("map", 0) != 0 || e.path().extension() != ".json") continue;
        stages++;
        EXPECT_NE(std::find(solved.begin(), solved.end(), n), solved.end()) << "no stored solution for " << n;
    }
    EXPECT_GT(stages, 0);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StoredSolution);
INSTANTIATE_TEST_SUITE_P(Shipped, StoredSolution, ::testing::ValuesIn(solutionFiles()),
                         [](const auto& info) { return info.param.substr(0, 7); });

}  // namespace
}  // namespace canopy::testing
