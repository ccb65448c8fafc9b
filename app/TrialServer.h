#pragma once
// The trial mode (--trials): one process that plays many trials of a stage. It reads requests
// from stdin, one JSON object a line (TrialRequest), and answers each with one line on stdout,
// in order: {"id": ..., "results": [one per candidate]} or {"id": ..., "error": "..."} for a
// request it cannot read. Each request is played by a session forked from this process before
// anything of a run has happened (TrialSession), so every trial starts as a run from the
// command line does, without the cost of starting a program. Native builds only.
#include <string>
#include <vector>

namespace canopy {

struct Options;

class TrialServer {
public:
    // `args` is the command line; its flags other than --trials, --workers and --data-dir are
    // the start of every request's own. Returns the exit status once stdin ends.
    static int run(const std::vector<std::string>& args, const Options& options);
    // The flags every request's run starts with.
    static std::vector<std::string> baseArguments(const std::vector<std::string>& args);
};

}  // namespace canopy
