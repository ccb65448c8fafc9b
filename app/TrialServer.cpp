/*
 * Reads requests from stdin one at a time and forks a TrialSession for each. The child writes its
 * own answer to the real stdout; this process writes one only when the request cannot be read, the
 * fork fails or the session ends badly. It waits for each child before reading the next line,
 * which keeps answers in the order of requests. It never runs a stage itself, so every fork starts
 * from the same fresh state.
 */
#include "app/TrialServer.h"

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/TrialRequest.h"

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/TrialSession.h"
#include "game/replay/ReplayStore.h"
#endif

namespace canopy {

// Drops the flags meant for the server, with their values: --trials --workers 4 --seed 7 leaves
// --seed 7. A session refuses a run that has --trials, and adds a --data-dir of its own.
std::vector<std::string> TrialServer::baseArguments(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trials") continue;
        if (args[i] == "--workers" || args[i] == "--data-dir") {
            ++i;
            continue;
        }
        out.push_back(args[i]);
    }
    return out;
}

#ifdef __EMSCRIPTEN__

int TrialServer::run(const std::vector<std::string>&, const Options&) {
    std::fprintf(stderr, "canopysling: the trial mode needs fork(), which the browser build does not have\n");
    return 2;
}

#else

namespace fs = std::filesystem;

namespace {

// Sessions make and remove a few small files each: a memory file system does that far
// faster than a disk, where there is one.
fs::path scratchRoot() {
    // The error code form makes a missing /dev/shm read as "not a directory" instead of throwing.
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return fs::temp_directory_path();
}

// Flushed at once, since the reader may be waiting for this answer before it sends the next
// request.
void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int TrialServer::run(const std::vector<std::string>& args, const Options& options) {
    const std::vector<std::string> base = baseArguments(args);
    // Trials are tries, not the player's clears: none is kept as a best replay.
    ReplayStore::keeping = false;
    // Sessions keep their data in folders of their own under one root, removed as they end.
    const bool ownRoot = options.dataDir.empty();
    // The process id keeps servers running side by side out of each other's folders.
    fs::path root =
        ownRoot ? scratchRoot() / ("canopy-trials-" + std::to_string(::getpid())) : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) {
        std::fprintf(stderr, "canopysling: cannot make the trial folder %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }
    std::string line;
    unsigned long long count = 0;
    while (std::getline(std::cin, line)) {
        // Blank lines get no answer; \r is there for input with CRLF line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        auto request = TrialRequest::parse(line, base, error);
        if (!request) {
            // The line is parsed again only to find its id, so that a valid object with, say, no
            // "stage" is still answered under its own id. Otherwise the id is null.
            nlohmann::json id = nullptr;
            auto doc = nlohmann::json::parse(line, nullptr, false);
            if (doc.is_object() && doc.contains("id")) id = doc["id"];
            say(nlohmann::json{{"id", id}, {"error", error}}.dump() + "\n");
            continue;
        }
        const fs::path folder = root / ("session-" + std::to_string(++count));
        // A folder of this name can be left from an earlier process when the root was given by
        // --data-dir, as count starts again at zero.
        fs::remove_all(folder, ec);
        // Output still buffered at the fork would exist in both processes and could be written
        // twice.
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid < 0) {
            say(nlohmann::json{{"id", request->id}, {"error", std::string("fork failed: ") + std::strerror(errno)}}
                    .dump() +
                "\n");
            continue;
        }
        if (pid == 0) {
            // The answer keeps the real stdout; whatever the game itself prints goes to stderr.
            int answer = ::dup(STDOUT_FILENO);
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            // play() ends the process on every path, so the child never falls through to the wait
            // below. The move empties only the child's copy; the parent still needs request->id.
            TrialSession(std::move(*request), options.workers, folder, answer).play();
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A session exits with 0 only after its whole answer is written. A candidate that failed
        // is reported inside that answer and does not count as a failed session.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::string why = WIFSIGNALED(status)
                                  ? "the session was ended by signal " + std::to_string(WTERMSIG(status))
                                  : "the session ended with status " + std::to_string(WEXITSTATUS(status));
            say(nlohmann::json{{"id", request->id}, {"error", why}}.dump() + "\n");
        }
        fs::remove_all(folder, ec);
    }
    // A folder named by the user stays; only the session folders in it are removed.
    if (ownRoot) fs::remove_all(root, ec);
    return 0;
}

#endif

}  // namespace canopy
