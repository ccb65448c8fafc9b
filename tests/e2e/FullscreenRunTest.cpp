// F11 in a real window under Xvfb, where no window manager answers a full-screen request: the
// size the game lays out for must be the size the X server shows after every switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RunBinary.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;

TEST(FullscreenRun, TheLayoutFollowsTheRealWindowAfterEverySwitch) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        bool startFull;
        int presses;
    };
    const fs::path dir = fs::temp_directory_path() / ("canopy-fullscreen-" + std::to_string(::getpid()));
    for (const Case c : {Case{false, 1}, Case{false, 2}, Case{false, 3}, Case{true, 0}, Case{true, 1}}) {
        SCOPED_TRACE("started " + std::string(c.startFull ? "full" : "windowed") + ", F11 " +
                     std::to_string(c.presses) + " times");
        // Each case starts from an empty folder, so nothing the game stored in one case can decide
        // how the next window opens.
        fs::remove_all(dir);
        fs::create_directories(dir);
        nlohmann::json steps = nlohmann::json::array({{{"waitReal", 0.3}}});
        // Real time passes after every press, so the last switch can take effect before the script
        // runs out.
        for (int i = 0; i < c.presses; ++i) {
            steps.push_back({{"key", "fullscreen"}});
            steps.push_back({{"waitReal", 0.4}});
        }
        std::ofstream(dir / "script.json") << steps.dump();
        std::vector<std::string> args{
            "--scene", "Sandbox", "--data-dir", (dir / "data").string(), "--script", (dir / "script.json").string(),
            "--report"};
        if (c.startFull) args.push_back("--fullscreen");
        RunResult r =
            runGame(args, "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1920x1080x24'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The report is read from the last line of output. Trailing newlines are cut first, or the
        // search for the last newline would find the closing one and leave nothing to parse.
        auto out = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
        nlohmann::json window = nlohmann::json::parse(out.substr(out.find_last_of('\n') + 1))["window"];
        // An odd number of presses flips the starting mode: started full with 1 press gives true
        // != true, so windowed; started windowed with 3 gives false != true, so full.
        const bool full = c.startFull != (c.presses % 2 == 1);
        EXPECT_EQ(window["fullScreen"], full);
        EXPECT_EQ(window["layout"], window["drawable"]) << "laid out for a size the window does not have";
        // The full size is the screen given to xvfb-run above, so the two must change together.
        const nlohmann::json screen = full ? nlohmann::json{1920, 1080} : nlohmann::json{1280, 720};
        EXPECT_EQ(window["drawable"], screen);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace canopy::testing
