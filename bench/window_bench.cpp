// The game in a window and its start-up, each beside a bare SDL program of the same load and
// window size on the same display and core, run in turn so that the machine's moods fall on
// both alike. The yardstick of the frame benchmarks is bare_quads: one full-window picture
// and 1000 32-px quads a frame, no vsync. Each frame benchmark plays `rounds` pairs (bare,
// game) and gives each pair's ratio, the game's p99 over the bare program's p50 of the same
// pair (ratio_1, ratio_2, ...; ratio_max the worst); ms figures are of the last pair.
//   BM_StagePlayFrame/S      stage S replaying its stored winning script (29 and 30)
//   BM_StagePanFrame         stage 29 zoomed in: the camera follows each throw and glides back
//   BM_StagePopUpFrame       stage 30 paused as play begins: opening_* are the pop-up's opening
//                            frames (from the key press until it has settled), held_* the
//                            frames after
//   BM_MenuFrame/0, /1       the main menu idle; scrolled by the mouse wheel notch by notch
//   BM_WideStageFrame        stage 29's replay in a 2520x1080 window (21:9)
//   BM_WindowStartup/0, /1   bare window + renderer + one present vs. the game's first frame
//                            (0: the game's own start, 1: straight into the heaviest stage),
//                            with a data folder warmed by an earlier session
//   BM_ColdStartup           the same, each start with an empty data folder (a first start)
//   BM_HeadlessStartup/0, /1 bare SDL init and quit vs. a headless first frame
// peak_mib is the game's largest resident size in the last pair's run, bare_mib a bare
// window's at the same size; peak_over_bare_mib their difference.
// Frame figures are work per frame (event polling to the end of the present, no pacing), as
// the game's --stats reports them; start-ups are wall time of the whole process. Needs a
// display: run it through bench/window_benches.sh (Xvfb, one core). CANOPY_BENCH_GAME names
// another build of the game to measure instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeaviestStage.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kWide = "2520x1080";
constexpr const char* kNormal = "1280x720";

struct Run {
    int status = -1;
    std::string out;
    double ms = 0;       // wall time from spawn to exit
    double peakMiB = 0;  // largest resident size
};

// Starts argv[0] with the rest as arguments, stdout captured into `out` when asked, stderr
// dropped; waits for it.
Run run(const std::vector<std::string>& args, bool capture) {
    Run r;
    fs::path outFile = fs::temp_directory_path() / ("canopy-bench-out-" + std::to_string(::getpid()));
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, capture ? outFile.c_str() : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&files);
    if (capture) {
        std::ifstream in(outFile);
        r.out.assign(std::istreambuf_iterator<char>(in), {});
        fs::remove(outFile);
    }
    return r;
}

double rank(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t k = static_cast<std::size_t>(q * static_cast<double>(v.size()) + 0.999999);
    return v[std::clamp<std::size_t>(k, 1, v.size()) - 1];
}

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("needs a display: run bench/window_benches.sh");
    return false;
}

// The game measured: this build's, or another one's named by CANOPY_BENCH_GAME (to set a
// build before a change beside one after it).
std::string gameBinary() {
    const char* other = std::getenv("CANOPY_BENCH_GAME");
    return other && *other ? other : CANOPY_BINARY;
}

int rounds() {
    const char* r = std::getenv("CANOPY_BENCH_ROUNDS");
    return r ? std::clamp(std::atoi(r), 1, 50) : 3;
}

// One data folder for every run of the game, warmed by a first run, so runs read their
// pictures from the raster cache as a player's second session does.
const fs::path& dataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("canopy-window-bench-" + std::to_string(::getpid()));
        fs::remove_all(d);
        return d;
    }();
    return dir;
}

fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / ("canopy-bench-" + name + "-" + std::to_string(::getpid()));
}

fs::path scriptFile(const std::string& name, const std::string& steps) {
    fs::path f = tempFile(name + ".json");
    std::ofstream(f) << steps;
    return f;
}

std::string solution(int stage) {
    char name[16];
    std::snprintf(name, sizeof name, "map%04d.json", stage);
    return (fs::path(CANOPY_SOLUTIONS) / name).string();
}

std::string readText(const fs::path& f) {
    std::ifstream in(f);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bare program's p50 at `size`; 0 when it failed.
double bareP50(const std::string& size) {
    Run r = run({BARE_QUADS, "300", size}, true);
    json j = json::parse(r.out, nullptr, false);
    return r.status == 0 && !j.is_discarded() ? j["p50"].get<double>() : 0;
}

double bareWindowMiB(const std::string& size) { return run({BARE_WINDOW, size}, false).peakMiB; }

// A part of a run's frames, by frame number [from, to).
struct Part {
    std::string name;
    long from = 0, to = -1;  // -1: to the end
};

// The game with `args` (window size `size`), in turn with the bare program `rounds()` times,
// after one run that warms the data folder. `parts` give figures of parts of the run.
void pairedFrames(benchmark::State& state, const std::string& size, std::vector<std::string> args,
                  const std::vector<Part>& parts = {}) {
    if (!haveDisplay(state)) return;
    const fs::path frameLog = tempFile("frames");
    std::vector<std::string> game{gameBinary(),       "--size", size, "--stats",     "--report",       "--data-dir",
                                  dataDir().string(), "--seed", "1",  "--frame-log", frameLog.string()};
    game.insert(game.end(), args.begin(), args.end());
    for (auto _ : state) {
        Run first = run(game, true);  // a first visit: fills the raster cache
        if (first.status != 0) {
            state.SkipWithError("the game run failed");
            return;
        }
        double worst = 0;
        for (int round = 1; round <= rounds(); ++round) {
            const double bare = bareP50(size);
            Run r = run(game, true);
            json j = json::parse(r.out, nullptr, false);
            if (bare <= 0 || r.status != 0 || j.is_discarded() || !j.contains("frameStats")) {
                state.SkipWithError("a run failed");
                return;
            }
            const json& f = j["frameStats"];
            const double ratio = f["p99"].get<double>() / bare;
            worst = std::max(worst, ratio);
            state.counters["ratio_" + std::to_string(round)] = ratio;
            state.counters["bare_p50_ms"] = bare;
            state.counters["p50_ms"] = f["p50"].get<double>();
            state.counters["p99_ms"] = f["p99"].get<double>();
            state.counters["max_ms"] = f["max"].get<double>();
            state.counters["over16ms"] = f["over16ms"].get<double>();
            state.counters["frames"] = j["frames"].get<double>();
            state.counters["peak_mib"] = r.peakMiB;
            std::vector<double> ms;
            std::ifstream in(frameLog);
            for (double v; in >> v;) ms.push_back(v);
            for (const Part& p : parts) {
                const long to = p.to < 0 ? static_cast<long>(ms.size()) : std::min<long>(p.to, ms.size());
                if (p.from >= to) continue;
                std::vector<double> part(ms.begin() + p.from, ms.begin() + to);
                state.counters[p.name + "_frames"] = static_cast<double>(part.size());
                state.counters[p.name + "_p99_ms"] = rank(part, 0.99);
                state.counters[p.name + "_max_ms"] = *std::max_element(part.begin(), part.end());
                state.counters[p.name + "_p99_per_bare_" + std::to_string(round)] = rank(part, 0.99) / bare;
            }
        }
        state.counters["ratio_max"] = worst;
        const double bareMiB = bareWindowMiB(size);
        state.counters["bare_mib"] = bareMiB;
        state.counters["peak_over_bare_mib"] = state.counters["peak_mib"] - bareMiB;
    }
    fs::remove(frameLog);
}

void BM_StagePlayFrame(benchmark::State& state) {
    const std::string stage = std::to_string(state.range(0));
    pairedFrames(state, kNormal,
                 {"--stage", stage, "--script", solution(static_cast<int>(state.range(0))), "--until", "result"});
}

void BM_StagePanFrame(benchmark::State& state) {
    // Zoomed in before the first throw, so the camera may move: it follows each monkey,
    // glides back and creeps to rest. Then the stored throws, for 15 seconds.
    std::string steps = readText(solution(29));
    const std::size_t open = steps.find('[');
    if (open == std::string::npos) {
        state.SkipWithError("no stored script");
        return;
    }
    steps.insert(open + 1, R"({"until": "state:PLAY"}, {"wheel": 6}, {"wait": 1.0},)");
    const fs::path script = scriptFile("pan", steps);
    pairedFrames(state, kNormal, {"--stage", "29", "--script", script.string(), "--frames", "900"});
    fs::remove(script);
}

void BM_StagePopUpFrame(benchmark::State& state) {
    // Paused as soon as play begins, then held for thirty seconds. Where the opening begins
    // and ends is found by playing the same start alone (replays repeat exactly).
    const fs::path pressed = scriptFile("pressed", R"([{"until": "state:PLAY"}, {"key": "back"}])");
    const fs::path opened = scriptFile(
        "opened", R"([{"until": "state:PLAY"}, {"key": "back"}, {"until": "popup:PAUSE"}, {"waitReal": 0.3}])");
    const fs::path held = scriptFile("pause", R"([{"until": "state:PLAY"}, {"key": "back"}, {"until": "seconds:31"}])");
    auto framesOf = [](const fs::path& script) {
        Run r = run({gameBinary(), "--stage", "30", "--script", script.string(), "--report", "--data-dir",
                     dataDir().string(), "--seed", "1", "--size", kNormal},
                    true);
        json j = json::parse(r.out, nullptr, false);
        return r.status == 0 && !j.is_discarded() && j.contains("frames") ? j["frames"].get<long>() : -1L;
    };
    const long press = framesOf(pressed), settled = framesOf(opened);
    if (press < 0 || settled <= press) {
        state.SkipWithError("the pause opening runs failed");
    } else {
        pairedFrames(state, kNormal, {"--stage", "30", "--script", held.string()},
                     {{"opening", press - 1, settled}, {"held", settled, -1}});
    }
    for (const fs::path& f : {pressed, opened, held}) fs::remove(f);
}

void BM_MenuFrame(benchmark::State& state) {
    // Idle: ten seconds of the menu. Scrolled: a notch of the wheel every few frames, over the
    // map and back.
    std::string steps = R"([{"until": "scene:MainScene"}, {"waitReal": 1})";
    if (state.range(0) == 1)
        for (int i = 0; i < 40; ++i)
            steps += std::string(R"(, {"wheel": )") + (i < 20 ? "-1" : "1") + R"(}, {"waitReal": 0.1})";
    steps += R"(, {"waitReal": 9}])";
    const fs::path script = scriptFile("menu", steps);
    pairedFrames(state, kNormal, {"--scene", "MainScene", "--script", script.string()});
    fs::remove(script);
}

void BM_WideStageFrame(benchmark::State& state) {
    pairedFrames(state, kWide, {"--stage", "29", "--script", solution(29), "--until", "result"});
}

// Runs the bare program and the game in turn, `kRounds` times each; `fresh` empties the data
// folder before each start of the game.
void pairedStartup(benchmark::State& state, const std::vector<std::string>& bare, std::vector<std::string> game,
                   bool fresh = false) {
    constexpr int kRounds = 25;
    const fs::path folder = fresh ? tempFile("cold") : dataDir();
    // Seeded like every other run here, so each start draws the same picture as the last.
    std::vector<std::string> where{"--data-dir", folder.string(), "--seed", "1"};
    if (state.range(0) == 1) where.insert(where.end(), {"--stage", std::to_string(canopy::bench::heaviestStage())});
    game.insert(game.end(), where.begin(), where.end());
    // A player's earlier session: a few seconds at the same place fill the raster cache and
    // keep the settled picture, as a start after it finds them.
    std::vector<std::string> earlier = game;
    earlier.insert(earlier.end(), {"--frames", "180"});
    if (!fresh) run(earlier, false);
    game.insert(game.end(), {"--frames", "1"});
    run(bare, false);
    for (auto _ : state) {
        std::vector<double> bareMs, gameMs;
        for (int i = 0; i < kRounds; ++i) {
            if (fresh) fs::remove_all(folder);
            Run b = run(bare, false), g = run(game, false);
            if (b.status != 0 || g.status != 0) {
                state.SkipWithError("a start-up run failed");
                return;
            }
            bareMs.push_back(b.ms);
            gameMs.push_back(g.ms);
        }
        state.counters["bare_p50_ms"] = rank(bareMs, 0.5);
        state.counters["bare_p99_ms"] = rank(bareMs, 0.99);
        state.counters["game_p50_ms"] = rank(gameMs, 0.5);
        state.counters["game_p99_ms"] = rank(gameMs, 0.99);
        state.counters["ratio_p50"] = rank(gameMs, 0.5) / rank(bareMs, 0.5);
    }
    if (fresh) fs::remove_all(folder);
}

void BM_WindowStartup(benchmark::State& state) {
    if (haveDisplay(state)) pairedStartup(state, {BARE_WINDOW}, {gameBinary()});
}

void BM_ColdStartup(benchmark::State& state) {
    if (haveDisplay(state)) pairedStartup(state, {BARE_WINDOW}, {gameBinary()}, true);
}

void BM_HeadlessStartup(benchmark::State& state) { pairedStartup(state, {BARE_INIT}, {gameBinary(), "--headless"}); }

BENCHMARK(BM_StagePlayFrame)->Arg(29)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePanFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePopUpFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideStageFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStartup)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartup)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStartup)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
