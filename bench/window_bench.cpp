// The game in a window and its start-up, each beside a bare SDL program of the same load on
// the same display and core, so the ratios say what the game adds:
//   BM_BareQuadsFrame     a bare program drawing 1000 32-px quads a frame (the yardstick)
//   BM_StagePlayFrame     the heaviest stage replaying its stored winning script
//   BM_StagePopUpFrame    the same stage with the pause pop-up holding game time at 0 (held_*:
//                         only the frames after the pop-up has opened)
//   BM_WindowStartup      bare window + renderer + one present vs. the game's first frame
//                         (arg 0: the game's own start, arg 1: straight into the heaviest stage)
//   BM_HeadlessStartup    bare SDL init and quit vs. a headless first frame (same args)
// Frame figures are work per frame (event polling to the end of the present, no pacing), as
// the game's --stats reports them; start-ups are wall time of the whole process, the runs of
// the pair taken in turn. Needs a display: run it through bench/window_benches.sh (Xvfb at
// 1280x720, one core).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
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

struct Run {
    int status = -1;
    std::string out;
    double ms = 0;  // wall time from spawn to exit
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
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// One data folder for every run of the game, warmed by a first run, so start-ups read their
// pictures from the raster cache as a player's second start does.
const fs::path& dataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("canopy-window-bench-" + std::to_string(::getpid()));
        fs::remove_all(d);
        return d;
    }();
    return dir;
}

std::string stageText() { return std::to_string(canopy::bench::heaviestStage()); }

std::string solution() {
    char name[16];
    std::snprintf(name, sizeof name, "map%04d.json", canopy::bench::heaviestStage());
    return (fs::path(CANOPY_SOLUTIONS) / name).string();
}

double bareQuadsP50 = 0;  // the yardstick of the frame benchmarks, once measured

void BM_BareQuadsFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        Run r = run({BARE_QUADS, "600"}, true);
        json j = json::parse(r.out, nullptr, false);
        if (r.status != 0 || j.is_discarded()) {
            state.SkipWithError("bare_quads failed");
            return;
        }
        state.counters["p50_ms"] = j["p50"].get<double>();
        state.counters["p99_ms"] = j["p99"].get<double>();
        bareQuadsP50 = j["p50"].get<double>();
    }
}

// The game replaying `script` on the heaviest stage, with `extra` arguments, twice: the first
// run may meet pictures the data folder's raster cache does not hold yet (a player's first
// visit: its p99 is first_p99_ms); the second is a later visit, the figures without prefix.
// With `heldFrom` > 0 the later visit's frames from that one on also give held_* figures.
void stageFrames(benchmark::State& state, const std::string& script, const std::vector<std::string>& extra,
                 long heldFrom = 0) {
    if (!haveDisplay(state)) return;
    const fs::path frameLog = fs::temp_directory_path() / ("canopy-bench-frames-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::vector<std::string> args{CANOPY_BINARY, "--stage",    stageText(),        "--script", script, "--stats",
                                      "--report",    "--data-dir", dataDir().string(), "--seed",   "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (heldFrom > 0) args.insert(args.end(), {"--frame-log", frameLog.string()});
        for (const char* visit : {"first_", ""}) {
            Run r = run(args, true);
            json j = json::parse(r.out, nullptr, false);
            if (r.status != 0 || j.is_discarded() || !j.contains("frameStats")) {
                state.SkipWithError("the game run failed");
                return;
            }
            const json& f = j["frameStats"];
            const std::string v = visit;
            if (!v.empty()) {
                state.counters[v + "p99_ms"] = f["p99"].get<double>();
                continue;
            }
            state.counters["p50_ms"] = f["p50"].get<double>();
            state.counters["p99_ms"] = f["p99"].get<double>();
            state.counters["max_ms"] = f["max"].get<double>();
            state.counters["over16ms"] = f["over16ms"].get<double>();
            state.counters["frames"] = j["frames"].get<double>();
            if (bareQuadsP50 > 0) state.counters["p99_per_bare_p50"] = f["p99"].get<double>() / bareQuadsP50;
            if (heldFrom > 0) {
                std::ifstream in(frameLog);
                std::vector<double> held;
                long frame = 0;
                for (double ms; in >> ms; ++frame)
                    if (frame >= heldFrom) held.push_back(ms);
                if (held.empty()) {
                    state.SkipWithError("no frames behind the pop-up");
                    return;
                }
                state.counters["held_frames"] = static_cast<double>(held.size());
                state.counters["held_p50_ms"] = rank(held, 0.5);
                state.counters["held_p99_ms"] = rank(held, 0.99);
                state.counters["held_max_ms"] = *std::max_element(held.begin(), held.end());
                if (bareQuadsP50 > 0) state.counters["held_p99_per_bare_p50"] = rank(held, 0.99) / bareQuadsP50;
            }
        }
    }
    fs::remove(frameLog);
}

void BM_StagePlayFrame(benchmark::State& state) { stageFrames(state, solution(), {"--until", "result"}); }

void BM_StagePopUpFrame(benchmark::State& state) {
    // Paused as soon as play begins, then held for thirty seconds. The whole run's figures
    // include the stage start and the pause opening; the held_* ones are of the frames after
    // the pop-up has opened, found by playing the same start alone (replays repeat exactly).
    auto scriptFile = [](const std::string& name, const char* steps) {
        fs::path f = fs::temp_directory_path() / ("canopy-bench-" + name + "-" + std::to_string(::getpid()) + ".json");
        std::ofstream(f) << steps;
        return f;
    };
    const fs::path opening = scriptFile("opening", R"([{"until": "state:PLAY"}, {"key": "back"}, {"waitReal": 1}])");
    const fs::path held = scriptFile("pause", R"([{"until": "state:PLAY"}, {"key": "back"}, {"until": "seconds:31"}])");
    Run lead = run({CANOPY_BINARY, "--stage", stageText(), "--script", opening.string(), "--report", "--data-dir",
                    dataDir().string(), "--seed", "1"},
                   true);
    json j = json::parse(lead.out, nullptr, false);
    fs::remove(opening);
    if (lead.status != 0 || j.is_discarded() || !j.contains("frames")) {
        state.SkipWithError("the pause opening run failed");
        fs::remove(held);
        return;
    }
    stageFrames(state, held.string(), {}, j["frames"].get<long>());
    fs::remove(held);
}

// Runs the bare program and the game in turn, `rounds` times each.
void pairedStartup(benchmark::State& state, const std::vector<std::string>& bare, std::vector<std::string> game) {
    constexpr int kRounds = 25;
    // Seeded like every other run here, so each start draws the same picture as the last.
    std::vector<std::string> where{"--data-dir", dataDir().string(), "--seed", "1"};
    if (state.range(0) == 1) where.insert(where.end(), {"--stage", stageText()});
    game.insert(game.end(), where.begin(), where.end());
    // A player's earlier session: a few seconds at the same place fill the raster cache and
    // keep the settled picture, as a start after it finds them.
    std::vector<std::string> earlier = game;
    earlier.insert(earlier.end(), {"--frames", "180"});
    run(earlier, false);
    game.insert(game.end(), {"--frames", "1"});
    run(bare, false);
    for (auto _ : state) {
        std::vector<double> bareMs, gameMs;
        for (int i = 0; i < kRounds; ++i) {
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
}

void BM_WindowStartup(benchmark::State& state) {
    if (haveDisplay(state)) pairedStartup(state, {BARE_WINDOW}, {CANOPY_BINARY});
}

void BM_HeadlessStartup(benchmark::State& state) { pairedStartup(state, {BARE_INIT}, {CANOPY_BINARY, "--headless"}); }

BENCHMARK(BM_BareQuadsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePlayFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePopUpFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStartup)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStartup)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
