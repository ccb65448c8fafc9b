#pragma once
// Runs the automatic player (tools/solver/solve.py) on a laid-out stage, in the background:
// the stage is written to a file of its own, the solver is started as a child process with
// its arguments as a vector (no shell), its progress lines are read while it searches, and
// its verdict says whether the stage can be cleared. The game itself stays responsive.
#include <filesystem>
#include <string>
#include <vector>

namespace canopy {

class AutoPlayer {
public:
    enum class State { Idle, Searching, Cleared, NotCleared, Failed };

    AutoPlayer() = default;
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Starts a search on `stageText` played as stage `stageNumber`; false (and Failed with the
    // reason) when it cannot start.
    bool start(const std::string& stageText, int stageNumber, double minutes = 3);
    // Ends a search that is still running.
    void cancel();
    // Looks at the child without waiting; returns the state after looking.
    State poll();
    State state() const { return state_; }
    // The solver's last progress line while searching; the verdict line once done.
    const std::string& message() const { return message_; }
    double secondsSearching() const;

    // The command line of a search (for the record and for tests).
    static std::vector<std::string> commandLine(const std::filesystem::path& solver, const std::filesystem::path& game,
                                                const std::filesystem::path& stageFile, int stageNumber, double minutes,
                                                int workers);
    // Reads the solver's output: Cleared or NotCleared with the verdict line, or Failed.
    static State verdict(const std::string& out, std::string& line);
    // A verdict as a panel shows it: the summary, then one line per throw ("throw 1: pull
    // -1.2, 0.25, tap after 0.6 s"), then what follows the throws; any other message as it is.
    // No number is split across lines, however narrow the panel.
    static std::vector<std::string> answerLines(const std::string& message);

private:
    State state_ = State::Idle;
    std::string message_;
    int pid_ = -1;
    std::filesystem::path work_;
    double startedAt_ = 0;
};

}  // namespace canopy
