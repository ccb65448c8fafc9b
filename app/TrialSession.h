#pragma once
// One request of the trial mode, played in a process of its own (forked by TrialServer): it
// runs the stage as the command line would, plays the prefix, and at its end forks one copy
// per candidate, up to `workers` at a time (a single candidate plays on in the session). Each copy appends its
// candidate's steps and plays on; copy-on-write keeps every copy's start exactly the state the prefix left, so a
// candidate ends as a run of prefix + candidate from the start would. Each copy writes its
// result to a pipe; the session writes the answer line and ends.
//
// A result: {"status": S, "report": {...}, "throws": [{"targets": T, "score": P}, ...]} with
// the exit status and report of the run, and for each throw the targets counted and the
// score once it was over (when the next throw began, or at the end for the last).
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScriptBranch.h"
#include "app/TrialRequest.h"

namespace canopy {

class TrialSession : public ScriptBranch {
public:
    // `folder` is the session's own: its data folder and its candidates' lie inside. The answer
    // is written to `answerFd`.
    TrialSession(TrialRequest request, int workers, std::filesystem::path folder, int answerFd);
    // Plays the request and writes its answer to stdout. Never returns.
    [[noreturn]] void play();

    std::vector<ScriptStep> prefix() override { return request_.prefix; }
    bool readyToBranch() override;
    std::vector<ScriptStep> branch() override;
    void throwStarts() override;
    [[noreturn]] void finished(const std::string& report, int status) override;

    // The answer line for `results` (each a result object in JSON).
    static std::string answer(const nlohmann::json& id, const std::vector<std::string>& results);
    // One result from a run's report (a JSON text), keeping only `fields` when any are given.
    static std::string result(const std::string& report, int status, const std::vector<nlohmann::json>& throwsBefore,
                              const std::vector<std::string>& fields);
    static std::string failure(const std::string& why);

private:
    [[noreturn]] void answerAndEnd(const std::vector<std::string>& results);
    std::filesystem::path dataFolder() const { return folder_ / "data"; }

    TrialRequest request_;
    int workers_;
    std::filesystem::path folder_;
    // The state as each throw began, in order.
    std::vector<nlohmann::json> throwsBefore_;
    // Where the answer line goes (the trial process's stdout; the game's own stdout is stderr).
    int answerFd_;
    // In a candidate's copy: the pipe its result goes to.
    int resultPipe_ = -1;
};

}  // namespace canopy
