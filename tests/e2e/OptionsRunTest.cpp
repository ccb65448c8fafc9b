// The options chosen on the options panel's second page are in effect at once and at the next
// start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(OptionsRun, ChoicesOnTheOptionsPageLastToTheNextStart) {
    const fs::path dir = fs::temp_directory_path() / ("canopy-options-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "choose.json";
    std::ofstream(script) << R"([{"until": "scene:MainScene"}, {"button": ["EveryDayPopUp", 0], "if": "popup:DAY"},
        {"button": ["MainManager", 2]}, {"waitReal": 0.7}, {"button": ["OptionPopUp", 12]},
        {"button": ["OptionPopUp", 21]}, {"button": ["OptionPopUp", 24]}, {"button": ["OptionPopUp", 26]},
        {"button": ["OptionPopUp", 25]}, {"button": ["OptionPopUp", 26]}, {"button": ["OptionPopUp", 13]}])";
    const std::vector<std::string> base{"--headless", "--scene",    "MainScene",
                                        "--report",   "--data-dir", (dir / "data").string()};
    std::vector<std::string> first = base;
    first.insert(first.end(), {"--script", script.string()});
    auto r = runGame(first);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json chosen = json::parse(r.out)["options"];
    EXPECT_EQ(chosen["interfaceScale"], 125);
    EXPECT_TRUE(chosen["reducedMotion"].get<bool>());
    EXPECT_TRUE(chosen["markers"].get<bool>()) << "off and on again";
    EXPECT_EQ(chosen["keys"]["back"], "Escape");

    r = runGame(base);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["options"], chosen);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace canopy::testing
