// A script played in the window ends exactly as it does headless, and --stats reports the
// run's frame times. The windowed runs are few and short: all stored scripts are compared by
// tools/replays/window_check.py.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "tests/TempFolder.h"

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stored map scripts go through the game binary in replay(), which returns the printed JSON report
// with the run's stderr added to it. The parameterized test calls it twice per stage, headless and
// under a virtual X display, and compares chosen fields; the stats tests run headless only and
// need no display. The shell's exit status here decides whether the windowed comparison runs or is
// skipped.
bool haveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

json replay(int stage, bool windowed, std::vector<std::string> extra = {}) {
    char name[16];
    // Pads the stage to four digits, so stage 13 gives map0013.json.
    std::snprintf(name, sizeof name, "map%04d.json", stage);
    // The w or h keeps the two runs of one stage in separate folders, and clearing the folder
    // first means neither starts from data left by an earlier run.
    auto data = fs::temp_directory_path() / ("canopy-window-replay-" + std::to_string(stage) +
                                             (windowed ? "w-" : "h-") + std::to_string(::getpid()));
    fs::remove_all(data);
    std::vector<std::string> args{"--stage",
                                  std::to_string(stage),
                                  "--script",
                                  (fs::path(CANOPY_SOLUTIONS) / name).string(),
                                  "--until",
                                  "result",
                                  "--report",
                                  "--data-dir",
                                  data.string(),
                                  "--seed",
                                  "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    // Going in at the front cannot split an option from its value.
    if (!windowed) args.insert(args.begin(), "--headless");
    // SDL drivers keep allocations for the life of the process; leak reports there say nothing
    // about our code.
    auto r = runGame(args, windowed ? "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                                      "'-screen 0 1280x720x24'"
                                    : "");
    fs::remove_all(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The false turns off parse exceptions, so output that is not JSON gives a discarded value and
    // the next check can print both streams.
    json report = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << r.out << r.err;
    report["stderr"] = r.err;
    return report;
}

class WindowReplay : public ::testing::TestWithParam<int> {};

TEST_P(WindowReplay, EndsAsItDoesHeadless) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    json headless = replay(GetParam(), false);
    json window = replay(GetParam(), true);
    // Fields are compared by name because the whole reports also carry stderr, which may differ
    // between the two runs.
    for (const char* field : {"state", "popup", "score", "targets", "stars", "frames", "monkeys"})
        EXPECT_EQ(window[field], headless[field])
            << field << "\nheadless " << headless.dump() << "\nwindow " << window.dump();
    // Equal fields alone would also pass if both runs stopped early in the same state.
    EXPECT_EQ(window["popup"], "RESULT");
}

// Short scripts: a one-target stage, a tutorial stage with pop-ups, four targets.
INSTANTIATE_TEST_SUITE_P(StoredScripts, WindowReplay, ::testing::Values(2, 13, 15));

TEST(FrameStatsReport, StatsGoToStderrAndTheReport) {
    json r = replay(2, false, {"--stats"});
    // Must stop here if the key is absent, as the lookups below read through a const reference,
    // where a missing key is undefined behaviour.
    ASSERT_TRUE(r.contains("frameStats")) << r.dump();
    const json& f = r["frameStats"];
    for (const char* key : {"p50", "p99", "max", "over16ms"}) EXPECT_TRUE(f.contains(key)) << key;
    // Only the order of the figures is checked, which holds however fast the machine is.
    EXPECT_GT(f["p50"].get<double>(), 0);
    EXPECT_LE(f["p50"].get<double>(), f["p99"].get<double>());
    EXPECT_LE(f["p99"].get<double>(), f["max"].get<double>());
    EXPECT_LE(f["over16ms"].get<long>(), r["frames"].get<long>());
    std::string err = r["stderr"];
    EXPECT_NE(err.find("p50"), std::string::npos) << err;
    EXPECT_NE(err.find("over16ms"), std::string::npos) << err;

    json plain = replay(2, false);
    EXPECT_FALSE(plain.contains("frameStats")) << "figures only when asked for";
}

// The frame log holds the samples the figures are taken from: one a frame, the worst one the max.
TEST(FrameStatsReport, TheFrameLogHoldsEveryFrame) {
    // Kept outside replay()'s data folder, which is deleted before replay() returns.
    const fs::path log = fs::temp_directory_path() / ("canopy-frame-log-" + std::to_string(::getpid()));
    json r = replay(2, false, {"--stats", "--frame-log", log.string()});
    ASSERT_TRUE(r.contains("frameStats")) << r.dump();
    std::ifstream in(log);
    std::vector<double> ms;
    // Reading ends at the first text that is not a number, which would show up as a wrong count
    // below.
    for (double v; in >> v;) ms.push_back(v);
    fs::remove(log);
    EXPECT_EQ(static_cast<long>(ms.size()), r["frames"].get<long>());
    // max_element on an empty vector returns end(), which must not be dereferenced.
    ASSERT_FALSE(ms.empty());
    EXPECT_NEAR(*std::max_element(ms.begin(), ms.end()), r["frameStats"]["max"].get<double>(), 0.001);

    // The log's parent folder is never created, so the log cannot be opened and the run has to
    // exit with 1.
    const TempFolder data("canopy-no-log-");
    auto bad = runGame({"--headless", "--frames", "3", "--data-dir", (data.path() / "data").string(), "--frame-log",
                        (data.path() / "no-such-folder" / "log").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("cannot write the frame log"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace canopy::testing
