#pragma once
// One request of the trial mode, read from a JSON line:
//   {"id": ANY, "stage": N, "stageFile": PATH, "mode": M, "seed": N, "wind": [ANGLE, POWER],
//    "until": COND, "timeout": S, "args": [FLAG, ...],
//    "prefix": [STEP, ...], "candidates": [[STEP, ...], ...], "fields": [KEY, ...]}
// Everything but "stage" may be left out. The run keys become the command-line flags of the
// same names (--stage, --stage-file, --mode, --seed, --wind A,P, --until, --timeout), after
// the trial process's own flags and before "args", so a trial is the run that command line
// would make with the script prefix + candidate. "fields" keeps only those members of each
// report (all when left out).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/ScriptRunner.h"

namespace canopy {

struct TrialRequest {
    nlohmann::json id;                                // echoed in the answer
    std::vector<std::string> args;                    // the run's command line, without the program name
    std::vector<ScriptStep> prefix;                   // played once
    std::vector<std::vector<ScriptStep>> candidates;  // each played on from the prefix's end
    std::vector<std::string> fields;                  // report members kept; empty: all

    // Reads one request line; `base` are the trial process's own flags. On a problem returns
    // nothing and sets `error` to one line.
    static std::optional<TrialRequest> parse(const std::string& line, const std::vector<std::string>& base,
                                             std::string& error);
};

}  // namespace canopy
