// Headless runs of the modes report what a player would have seen and heard.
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

// A run of stage 5 in `mode`; an empty `seed` leaves the seed to the launch.
nlohmann::json run(const std::string& mode, const std::string& seed, const std::vector<std::string>& more = {}) {
    auto data = fs::temp_directory_path() / ("canopy-modes-" + mode + seed + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::vector<std::string> args{"--headless", "--stage",   "5",        "--mode",     mode,
                                  "--until",    "seconds:2", "--report", "--data-dir", data.string()};
    if (!seed.empty()) args.insert(args.end(), {"--seed", seed});
    args.insert(args.end(), more.begin(), more.end());
    auto r = runGame(args);
    fs::remove_all(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

TEST(ModesReport, WindIsTheSeedsAndStrongTiesEveryTarget) {
    auto a = run("wind", "4"), b = run("wind", "4"), c = run("wind", "5");
    EXPECT_GT(a["wind"]["power"].get<double>(), 40);
    EXPECT_GT(a["wind"]["x"].get<double>(), 0);
    EXPECT_EQ(a["wind"], b["wind"]) << "the same seed, the same wind";
    const double angle = std::atan2(a["wind"]["y"].get<double>(), a["wind"]["x"].get<double>()) * 180 / M_PI;
    EXPECT_NEAR(a["wind"]["angle"].get<double>(), angle, 1e-3) << "the report names the angle that blows";
    EXPECT_NE(a["wind"], c["wind"]);
    EXPECT_EQ(a["seed"], 4);
    // Without --seed each launch draws its own wind, however close together they come, and
    // tells the seed it drew with.
    auto fresh = run("wind", ""), again = run("wind", "");
    EXPECT_NE(fresh["wind"], again["wind"]);
    EXPECT_NE(fresh["seed"], again["seed"]);
    EXPECT_EQ(run("wind", std::to_string(fresh["seed"].get<std::uint64_t>()))["wind"], fresh["wind"])
        << "the seed a launch tells plays it again";
    EXPECT_EQ(a["vines"], 0);

    auto strong = run("strong", "4");
    EXPECT_EQ(strong["vines"], strong["targets"]["total"]);
    EXPECT_EQ(strong["wind"]["power"], 0);
    // The stage's blocks, each by its material, and the music that a stage plays.
    int blocks = 0;
    for (const char* m : {"ice", "wood", "stone", "iron"}) blocks += strong["blocks"][m].get<int>();
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(strong["music"].get<bool>()) << "the music plays headless too, as a state";
    EXPECT_TRUE(strong["sounds"].is_array());
}

// A wind given on the command line blows in place of the drawn one: its angle (negative
// downward), its strength, and the force from both.
TEST(ModesReport, AGivenWindBlowsInsteadOfTheDrawnOne) {
    auto tuning = nlohmann::json::parse(
        std::ifstream(fs::path(CANOPY_SOLUTIONS) / ".." / ".." / "assets" / "Resources" / "Data" / "tuning.json"));
    const double minSetting = tuning["scene"]["WindMinSetting"], maxSetting = tuning["scene"]["WindMaxSetting"];
    struct Case {
        const char* wind;
        double angle, power;
    } cases[] = {{"-45,100", -45, 100}, {"30,12.5", 30, 12.5}, {"0,60", 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wind);
        auto w = run("wind", "4", {"--wind", c.wind})["wind"];
        EXPECT_NEAR(w["angle"].get<double>(), c.angle, 1e-4);
        EXPECT_NEAR(w["power"].get<double>(), c.power, 1e-4);
        const double force = minSetting + (maxSetting - minSetting) * c.power, rad = c.angle * M_PI / 180;
        EXPECT_NEAR(w["x"].get<double>(), force * std::cos(rad), 1e-3);
        EXPECT_NEAR(w["y"].get<double>(), force * std::sin(rad), 1e-3);
    }
    EXPECT_EQ(run("normal", "4", {"--wind", "-45,100"})["wind"]["power"], 0) << "only the wind mode has wind";
}

TEST(ModesReport, SoundsAreTheEffectsPlayedInOrder) {
    auto r =
        run("normal", "1", {"--script", (fs::path(CANOPY_SOLUTIONS) / "map0005.json").string(), "--until", "result"});
    std::vector<std::string> sounds = r["sounds"];
    ASSERT_FALSE(sounds.empty());
    // Every score rates one star: the HUD's first star lights (with its sound) as play begins.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "GetStar");
    EXPECT_EQ(sounds[1], "ShotMonkey");
    auto at = [&](const char* name) { return std::find(sounds.begin(), sounds.end(), name) - sounds.begin(); };
    EXPECT_LT(at("ShotMonkey"), at("CrashMonkey"));
    EXPECT_LT(at("CrashMonkey"), at("GetTarget"));
    EXPECT_LT(at("GetTarget"), static_cast<long>(sounds.size()));
}

}  // namespace
}  // namespace canopy::testing
