/*
 * Plays one request inside a forked process and ends that process with the answer. play() starts
 * the run with this object as its script branch; once the prefix is through, branch() forks a copy
 * of the running game for each candidate, or plays a lone one in place. Each copy returns from
 * branch() with its steps, plays on and sends its result through a pipe from finished(). The
 * session stays in branch(), gathers the results and writes them as one line.
 */
#include "app/TrialSession.h"

#ifndef __EMSCRIPTEN__

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/DataPaths.h"
#include "game/manager/StageManager.h"

namespace canopy {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// write() may take only part of the text or be interrupted, so it goes on from where it stopped.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Also used for a run that exits with status 0 but sent nothing, hence "and no result".
std::string statusText(int status) {
    if (WIFSIGNALED(status)) return "the candidate's run was ended by signal " + std::to_string(WTERMSIG(status));
    return "the candidate's run ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
}

}  // namespace

TrialSession::TrialSession(TrialRequest request, int workers, fs::path folder, int answerFd)
    : request_(std::move(request)),
      workers_(workers < 1 ? 1 : workers),
      folder_(std::move(folder)),
      answerFd_(answerFd) {}

// The results are JSON text already and are joined as they are: id 7 with results A and B gives
// {"id":7,"results":[A,B]}.
std::string TrialSession::answer(const json& id, const std::vector<std::string>& results) {
    std::string out = "{\"id\":" + id.dump() + ",\"results\":[";
    for (std::size_t i = 0; i < results.size(); ++i) out += (i ? "," : "") + results[i];
    return out + "]}\n";
}

// Has the form of a result without a report, so it can stand in a candidate's place in the list.
std::string TrialSession::failure(const std::string& why) { return json{{"status", 1}, {"error", why}}.dump(); }

// Builds one candidate's result. Requested fields the report lacks are left out without an error.
// The closing throw entry is read from the full report, so it does not depend on which fields were
// kept.
std::string TrialSession::result(const std::string& report, int status, const std::vector<json>& throwsBefore,
                                 const std::vector<std::string>& fields) {
    json full = json::parse(report, nullptr, false);
    if (full.is_discarded()) return failure("the run's report is not JSON");
    json kept = json::object();
    if (fields.empty())
        kept = full;
    else
        for (const auto& f : fields)
            if (full.contains(f)) kept[f] = full[f];
    // What each throw left: the state as the next began, and the end for the last.
    json throws = json::array();
    // Entry 0 is the state before the first throw and is skipped. With 0, 2 and 5 targets before
    // three throws and 7 at the end, the list reads 2, 5, 7.
    for (std::size_t i = 1; i < throwsBefore.size(); ++i) throws.push_back(throwsBefore[i]);
    if (!throwsBefore.empty())
        throws.push_back({{"targets", full["targets"].value("collected", 0)}, {"score", full.value("score", 0)}});
    return json{{"status", status}, {"report", kept}, {"throws", throws}}.dump();
}

void TrialSession::play() {
    std::string error;
    std::vector<std::string> args = request_.args;
    // The session sets these itself: no window, a report for finished() to work from, and saves
    // kept in the session's folder.
    args.insert(args.end(), {"--headless", "--report", "--data-dir", dataFolder().string()});
    auto options = CommandLine::parse(args, error);
    // A failure before the branch is repeated for each candidate, so the results still match the
    // request's list one to one.
    if (!options) answerAndEnd(std::vector<std::string>(request_.candidates.size(), failure(error)));
    if (!options->stage || !options->scene.empty() || !options->script.empty() || options->trials)
        answerAndEnd(std::vector<std::string>(request_.candidates.size(),
                                              failure("a trial plays a stage from its prefix: no --scene, "
                                                      "--map-tool, --script or --trials")));
    // A run that stops before its end (bad input, a stage file that cannot be read) says why on
    // stderr and returns here.
    int status = Application::play(*options, this);
    answerAndEnd(std::vector<std::string>(
        request_.candidates.size(),
        failure("the run stopped before it began (status " + std::to_string(status) + "; see stderr)")));
}

// The entries are in memory at the fork, so each candidate inherits those of the prefix and its
// "throws" cover the whole run.
void TrialSession::throwStarts() {
    StageManager* stage = StageManager::getInstance();
    throwsBefore_.push_back(
        {{"targets", stage ? stage->getNowGetTargets() : 0}, {"score", stage ? stage->nowScore : 0}});
}

// One candidate that is empty, conditional or opens with another kind of step is enough to branch
// at once. Throw and Pull wait together for the monkey; Throw and an empty list do not.
bool TrialSession::readyToBranch() {
    // Candidates that all open with a plain throw would each wait for the monkey doing
    // nothing else: the fork waits for it once, and each copy starts its throw at once.
    for (const auto& c : request_.candidates)
        if (c.empty() || c.front().onlyIf ||
            (c.front().kind != ScriptStep::Throw && c.front().kind != ScriptStep::Pull))
            return true;
    return ScriptRunner::monkeyReady();
}

// With several candidates this returns only in the forked copies, each with its own steps. The
// session's process loops here until all results are in, then exits through answerAndEnd().
std::vector<ScriptStep> TrialSession::branch() {
    struct Child {
        std::size_t index;
        pid_t pid;
        int fd;
        std::string text;
    };
    const std::size_t n = request_.candidates.size();
    // One candidate plays on in the session itself: it is a copy of its own already.
    if (n == 1) return request_.candidates[0];
    std::vector<std::string> results(n);
    std::vector<Child> running;
    std::size_t next = 0;
    while (next < n || !running.empty()) {
        // Keeps at most workers_ copies running: with 5 candidates and 2 workers, the third starts
        // when one of the first two is done. A candidate that cannot be started gets its failure
        // at once and takes no place.
        while (next < n && running.size() < static_cast<std::size_t>(workers_)) {
            const std::size_t k = next++;
            int fds[2];
            if (::pipe(fds) != 0) {
                results[k] = failure(std::string("no pipe for the candidate: ") + std::strerror(errno));
                continue;
            }
            // Both kinds of buffers are emptied, or each copy would carry the pending output
            // along.
            std::fflush(nullptr);
            std::cout.flush();
            pid_t pid = ::fork();
            if (pid < 0) {
                results[k] = failure(std::string("the candidate could not be forked: ") + std::strerror(errno));
                ::close(fds[0]);
                ::close(fds[1]);
                continue;
            }
            if (pid == 0) {
                // The candidate's copy: its own data folder, a copy of the session's as it stands,
                // so saves of parallel candidates never meet.
                ::close(fds[0]);
                ::close(answerFd_);
                // Read ends of earlier candidates come along with the fork and are of no use to
                // this copy.
                for (const Child& c : running) ::close(c.fd);
                // From here on finished() sends to this pipe and not to the answer.
                resultPipe_ = fds[1];
                const fs::path own = folder_ / ("candidate-" + std::to_string(k));
                std::error_code ec;
                fs::copy(dataFolder(), own, fs::copy_options::recursive, ec);
                engine::DataPaths::setDataDir(own);
                return request_.candidates[k];
            }
            ::close(fds[1]);
            // The write end is closed in the session first: read() reports the end only when no
            // process holds it open, and the next fork would inherit it.
            running.push_back({k, pid, fds[0], {}});
        }
        // When every start failed there is nothing to wait for, and poll() on no descriptors with
        // no time limit would never return.
        if (running.empty()) continue;
        std::vector<pollfd> polls;
        for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "canopysling: trial session: poll failed: %s\n", std::strerror(errno));
            // The nonzero status makes the server answer the request with an error in the
            // session's place.
            std::_Exit(1);
        }
        // Runs backwards because finished entries are erased: those still to be visited keep their
        // index, so polls[i] and running[i] stay the same candidate.
        for (std::size_t i = polls.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[i];
            char buf[65536];
            // Reading as data comes matters for long reports, since a candidate blocks in write()
            // once its pipe is full. Zero bytes mean it has closed its end.
            ssize_t got = ::read(c.fd, buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                c.text.append(buf, static_cast<std::size_t>(got));
                continue;
            }
            ::close(c.fd);
            int status = 0;
            while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // Text alone is not enough: a copy that died while writing leaves a cut-off result,
            // which its exit status gives away.
            const bool whole = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !c.text.empty();
            // Stored by the candidate's index, so results keep the request's order whichever run
            // ends first.
            results[c.index] = whole ? c.text : failure(statusText(status));
            std::error_code ec;
            fs::remove_all(folder_ / ("candidate-" + std::to_string(c.index)), ec);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    answerAndEnd(results);
}

// Ends the process, so the run never continues past it. A forked copy answers through its pipe; a
// lone candidate has none and writes the session's answer itself, with its one result.
void TrialSession::finished(const std::string& report, int status) {
    std::string r = result(report, status, throwsBefore_, request_.fields);
    if (resultPipe_ >= 0) {
        const bool ok = writeAll(resultPipe_, r);
        std::_Exit(ok ? 0 : 1);
    }
    // The run ended before its prefix did: every candidate would have ended the same way.
    answerAndEnd(std::vector<std::string>(request_.candidates.size(), r));
}

void TrialSession::answerAndEnd(const std::vector<std::string>& results) {
    const bool ok = writeAll(answerFd_, answer(request_.id, results));
    // _Exit skips destructors and exit handlers, which belong to state copied from the parent
    // process.
    std::_Exit(ok ? 0 : 1);
}

}  // namespace canopy

#endif
