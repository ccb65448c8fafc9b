// How many tries of the automatic player a core plays a second: the same 48 first throws on the
// same stage (each thrown, played until everything rests and a second more, as the solver's
// tries are), once as one game process a try (the way the solver used to play) and once in the
// trial mode (one process; the stage is started once and the process forks for each try).
//
// The figure is tries per core-second: the tries over the processor time the game processes
// used (user and system, of every process the run waited for), so other load on the machine
// does not enter it. Each iteration plays the whole batch.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStage = 7;
constexpr int kTries = 48;

json tries() {
    json out = json::array();
    for (int i = 0; i < kTries; ++i) {
        const double angle = (-20.0 + 70.0 * (i % 12) / 11.0) * M_PI / 180.0;
        const double pull = 0.9 + 0.3 * (i / 12);
        out.push_back(json::array({{{"throw", {-pull * std::cos(angle), -pull * std::sin(angle)}}},
                                   {{"until", "rest"}, {"timeout", 12}},
                                   {{"wait", 1.2}}}));
    }
    return out;
}

// Runs the game with `args`, stdin from `in` and stdout to `out`; returns its exit status.
int run(const std::vector<std::string>& args, const std::string& in, const std::string& out) {
    std::vector<char*> argv;
    std::string binary = CANOPY_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double childSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

fs::path scratch() {
    fs::path p = fs::temp_directory_path() / ("canopy-solver-bench-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
}

void report(benchmark::State& state, double cpu, int cleared) {
    state.counters["tries_per_core_s"] = cpu > 0 ? kTries * static_cast<double>(state.iterations()) / cpu : 0;
    state.counters["tries_per_s"] =
        benchmark::Counter(kTries * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["targets_taken"] = cleared;
}

// The old way: a game process for each try, each with a fresh data folder of its own.
void BM_TriesOneProcessEach(benchmark::State& state) {
    const fs::path dir = scratch();
    const json all = tries();
    std::vector<fs::path> scripts;
    for (int i = 0; i < kTries; ++i) {
        scripts.push_back(dir / ("try" + std::to_string(i) + ".json"));
        std::ofstream(scripts.back()) << all[i].dump();
    }
    double cpu = 0;
    int taken = 0;
    for (auto _ : state) {
        taken = 0;
        const double before = childSeconds();
        for (int i = 0; i < kTries; ++i) {
            const fs::path data = dir / "data";
            fs::remove_all(data);
            run({"--headless", "--stage", std::to_string(kStage), "--script", scripts[i].string(), "--report",
                 "--data-dir", data.string(), "--seed", "1", "--mode", "normal"},
                "/dev/null", (dir / "out.json").string());
            std::ifstream in(dir / "out.json");
            json r = json::parse(in, nullptr, false);
            if (!r.is_discarded()) taken += r["targets"]["collected"].get<int>();
        }
        cpu += childSeconds() - before;
    }
    report(state, cpu, taken);
    fs::remove_all(dir);
}

// The trial mode: one request with the 48 tries as candidates, played one at a time.
void BM_TriesInTrialMode(benchmark::State& state) {
    const fs::path dir = scratch();
    json request = {{"id", 1},   {"stage", kStage},       {"mode", "normal"},
                    {"seed", 1}, {"candidates", tries()}, {"fields", {"targets"}}};
    std::ofstream(dir / "in.jsonl") << request.dump() << "\n";
    double cpu = 0;
    int taken = 0;
    for (auto _ : state) {
        const double before = childSeconds();
        // As the solver starts it: the sessions keep their folders where the trial mode puts them.
        run({"--trials"}, (dir / "in.jsonl").string(), (dir / "out.jsonl").string());
        cpu += childSeconds() - before;
        std::ifstream in(dir / "out.jsonl");
        json a = json::parse(in, nullptr, false);
        taken = 0;
        if (!a.is_discarded() && a.contains("results"))
            for (const auto& r : a["results"]) taken += r["report"]["targets"]["collected"].get<int>();
    }
    report(state, cpu, taken);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_TriesOneProcessEach)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TriesInTrialMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
