/*
 * Turns a stage's text into a child process, and that child's two output files back into a state
 * and a message. start() ends an earlier search, fills the work folder and spawns the solver with
 * stdout going to out.txt and stderr to err.txt. Nothing advances by itself: poll() has to be
 * called repeatedly, taking progress from err.txt while the child runs and the verdict from
 * out.txt once it has ended. pid_ is positive only while there is a child still to be waited for,
 * and poll() and cancel() both reset it.
 */
#include "game/maptool/AutoPlayer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"

extern char** environ;

namespace canopy {

namespace fs = std::filesystem;

namespace {

// Seconds on the steady clock, so a change of the system time cannot distort the elapsed time;
// only differences between two calls mean anything.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Blank lines are skipped and leading spaces dropped before the prefix is compared. The empty
// default prefix matches every remaining line, and the result is empty when none matches.
std::string lastLine(const std::string& text, const char* startsWith = "") {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        auto b = line.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        line = line.substr(b);
        if (line.starts_with(startsWith)) last = line;
    }
    return last;
}

// The solver's own output: its last lines are what matters, and it writes far less than this.
std::string readAll(const fs::path& p) {
    std::string why;
    // A read that yields nothing becomes empty text, so callers treat it like a child that has not
    // written anything yet.
    return engine::BoundedFile::read(p, 8u << 20, why).value_or(std::string());
}

}  // namespace

// Blocks until a running solver has exited, because cancel() waits for it.
AutoPlayer::~AutoPlayer() { cancel(); }

std::vector<std::string> AutoPlayer::commandLine(const fs::path& solver, const fs::path& game,
                                                 const fs::path& stageFile, int stageNumber, double minutes,
                                                 int workers) {
    char mins[32];
    std::snprintf(mins, sizeof mins, "%.2f", minutes);
    // Any exact win will do: the question is whether the stage can be cleared at all.
    return {"python3",
            solver.string(),
            "--stages",
            std::to_string(stageNumber),
            "--stage-file",
            stageFile.string(),
            "--binary",
            game.string(),
            "--dry",
            "--need",
            "0",
            "--minutes",
            mins,
            "--workers",
            std::to_string(workers)};
}

// Judges by the last line that starts with "map"; `line` receives it even when the result is
// Failed, and is empty if there was none.
AutoPlayer::State AutoPlayer::verdict(const std::string& out, std::string& line) {
    line = lastLine(out, "map");
    if (line.find(": solved with") != std::string::npos) return State::Cleared;
    if (line.find(": no robust solution") != std::string::npos) return State::NotCleared;
    return State::Failed;
}

std::vector<std::string> AutoPlayer::answerLines(const std::string& message) {
    // "solved with 2/3 monkeys, ... 45 s  [[-1.2, 0.25, None], [0.5, 0.3, 0.62]]  without the taps: fails"
    const std::size_t open = message.find("  [[");
    // With no opening brackets, close becomes npos as well, so the one check below covers both.
    const std::size_t close = open == std::string::npos ? open : message.find("]]", open);
    if (close == std::string::npos) return {message};
    // Skips the two leading spaces but keeps both bracket pairs, leaving "[[-1.2, 0.25, None],
    // [0.5, 0.3, 0.62]]".
    std::string list = message.substr(open + 2, close + 2 - (open + 2));
    // JSON has no None; the loop ends because the replacement never contains the searched word.
    for (std::size_t at; (at = list.find("None")) != std::string::npos;) list.replace(at, 4, "null");
    // With exceptions off, bad text gives a discarded value, which fails the array check.
    const nlohmann::json throws = nlohmann::json::parse(list, nullptr, false);
    if (!throws.is_array()) return {message};
    auto number = [](const nlohmann::json& v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v.get<double>());
        return std::string(text);
    };
    std::vector<std::string> out{message.substr(0, open)};
    for (std::size_t i = 0; i < throws.size(); ++i) {
        const nlohmann::json& t = throws[i];
        // One malformed throw returns the whole message unchanged rather than a partial list.
        if (!t.is_array() || t.size() < 2 || !t[0].is_number() || !t[1].is_number()) return {message};
        std::string line = std::string("throw ").append(std::to_string(i + 1)).append(": pull ");
        line.append(number(t[0])).append(", ").append(number(t[1]));
        // A null third value means no tap: the first throw of the example ends at "pull -1.2,
        // 0.25", the second adds ", tap after 0.62 s".
        if (t.size() > 2 && t[2].is_number()) line.append(", tap after ").append(number(t[2])).append(" s");
        out.push_back(std::move(line));
    }
    std::string rest = message.substr(close + 2);
    // If only spaces follow, or nothing, the search gives npos and the erase empties the string.
    rest.erase(0, rest.find_first_not_of(' '));
    if (!rest.empty()) out.push_back(rest);
    return out;
}

double AutoPlayer::secondsSearching() const { return state_ == State::Searching ? now() - startedAt_ : 0; }

bool AutoPlayer::start(const std::string& stageText, int stageNumber, double minutes) {
    // Must come first: pid_ and the work folder are about to be reused, and a child still running
    // would be lost.
    cancel();
    auto failed = [&](std::string why) {
        state_ = State::Failed;
        message_ = std::move(why);
        return false;
    };
    const fs::path solver = engine::DataPaths::assetsDir().parent_path() / "tools/solver/solve.py";
    std::error_code ec;
    if (!fs::is_regular_file(solver, ec)) return failed("the automatic player is not here: " + solver.string());
    const fs::path game = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return failed("cannot find the game's own program to play with");
    work_ = engine::DataPaths::dataDir() / "MapTool" / "autoplay";
    fs::remove_all(work_, ec);
    fs::create_directories(work_, ec);
    const fs::path stageFile = work_ / "stage.json";
    std::string why;
    if (!engine::AtomicFile::write(stageFile, stageText, &why)) return failed(stageFile.string() + ": " + why);

    // The core count may be reported as 0, which the clamp turns into 1 worker; 4 cores give 3,
    // and 8 give the limit of 4.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::string> args =
        commandLine(solver, game, stageFile, stageNumber, minutes, std::clamp(cores - 1, 1, 4));
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list has to end in a null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (work_ / "out.txt").string(), err = (work_ / "err.txt").string();
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so a cancel reaches the games it plays as well.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own pid the group id, which is why cancel() can signal -pid_.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    // Returns the error number directly instead of setting errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, argv[0], &files, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return failed(std::string("python3 could not be started: ") + std::strerror(rc));
    pid_ = pid;
    state_ = State::Searching;
    message_ = "starting";
    startedAt_ = now();
    return true;
}

AutoPlayer::State AutoPlayer::poll() {
    if (state_ != State::Searching) return state_;
    int status = 0;
    // WNOHANG gives 0 while the child runs; any other result ends the search, and the outcome is
    // then read from the output text, not from status.
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) {
        std::string progress = lastLine(readAll(work_ / "err.txt"));
        if (!progress.empty()) message_ = progress;
        return state_;
    }
    // The child has been reaped and its pid may be reused, so a later cancel() must not signal it.
    pid_ = -1;
    std::string line;
    state_ = verdict(readAll(work_ / "out.txt"), line);
    if (state_ == State::Failed) {
        std::string err = lastLine(readAll(work_ / "err.txt"));
        message_ = "the automatic player stopped without a verdict" + (err.empty() ? std::string() : ": " + err);
    } else {
        // "map0012: solved with 2/3 monkeys, ..." reads better without the file name.
        auto colon = line.find(": ");
        message_ = colon == std::string::npos ? line : line.substr(colon + 2);
    }
    return state_;
}

void AutoPlayer::cancel() {
    if (pid_ > 0) {
        // The negative pid signals the whole group; the wait that follows then collects the solver
        // itself.
        kill(-pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // A finished search keeps its verdict and message; only one in progress becomes Idle.
    if (state_ == State::Searching) {
        state_ = State::Idle;
        message_ = "cancelled";
    }
}

}  // namespace canopy
