// The options chosen on the options panel's second page are in effect at once and at the next
// start.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both runs share one data folder and nothing else, so a choice seen in the second run can only
// have come from what the first left there.
TEST(OptionsRun, ChoicesOnTheOptionsPageLastToTheNextStart) {
    const fs::path dir = fs::temp_directory_path() / ("canopy-options-run-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would start the first run with options
    // already changed.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "choose.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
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

    // No script this time: nothing presses a button, so the options must be read back from the
    // data folder.
    r = runGame(base);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["options"], chosen);
    fs::remove_all(dir);
}

// Pixels of the far hills of stage 2 at 1280x720 (between the launcher and the tower, above
// the ground, which the earthquake itself shakes) that differ between two pictures.
int hillPixelsThatDiffer(const fs::path& a, const fs::path& b) {
    // Returns -1 when a picture cannot be loaded, converted or is not 1280 wide. That value fails
    // both the "equals 0" and the "more than 1000" checks of the caller.
    SDL_Surface* pictures[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* loaded = IMG_Load((i ? b : a).string().c_str());
        if (!loaded) return -1;
        // One 32-bit format for both, so that a pixel compares as a single Uint32 whatever layout
        // the PNG was loaded in.
        pictures[i] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    int differ = -1;
    if (pictures[0] && pictures[1] && pictures[0]->w == 1280 && pictures[1]->w == 1280) {
        differ = 0;
        // 170 rows of 520 columns: 88400 pixels are compared.
        for (int y = 430; y < 600; ++y)
            for (int x = 260; x < 780; ++x) {
                const auto at = [&](int i) {
                    // The pitch is in bytes, hence the division by 4. With a pitch of 5120, row
                    // 430 starts at pixel 430 * 5120 / 4 = 550400.
                    return static_cast<const Uint32*>(pictures[i]->pixels)[y * pictures[i]->pitch / 4 + x];
                };
                if (at(0) != at(1)) ++differ;
            }
    }
    for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
    return differ;
}

TEST(OptionsRun, ReducedMotionHoldsTheViewStillThroughAnEarthquake) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    char made[] = "/tmp/canopy-motion-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable array, and the path is
    // taken from it only afterwards.
    ASSERT_NE(::mkdtemp(made), nullptr);
    const fs::path dir = made;
    // Each picture: a fresh player with reduced motion on or off, before the earthquake item or
    // 0.2 s into it (the camera shakes for longer).
    auto picture = [&](const std::string& name, bool reduced, bool quake) {
        const fs::path data = dir / name;
        fs::create_directories(data);
        std::ofstream(data / "settings.json") << json{{"CANOPY_REDUCED_MOTION", reduced ? 1 : 0}}.dump();
        json steps = json::array({{{"until", "state:PLAY"}}, {{"wait", 0.3}}});
        // The quake pictures are taken about 0.2 s later in play than the one before, so the
        // compared area must hold nothing else that moves.
        if (quake) steps.insert(steps.end(), {{{"item", 0}}, {{"wait", 0.2}}});
        std::ofstream(data / "script.json") << steps.dump();
        const fs::path shot = dir / (name + ".png");
        // The script ends long before the 30 s of --after, so the picture is the run's last frame,
        // right after the final wait.
        auto r = runGame({"--data-dir", data.string(), "--stage", "2", "--seed", "3", "--size", "1280x720", "--script",
                          (data / "script.json").string(), "--screenshot", shot.string(), "--after", "30"},
                         "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24'");
        // An ASSERT returns without a value, which a lambda returning a path cannot do.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return shot;
    };
    const fs::path before = picture("before", true, false);
    EXPECT_EQ(hillPixelsThatDiffer(before, picture("still", true, true)), 0) << "the hills moved with the shake";
    // The control: without it, the check above would also pass if the earthquake never started.
    EXPECT_GT(hillPixelsThatDiffer(before, picture("shaken", false, true)), 1000) << "no shake to hold still";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace canopy::testing
