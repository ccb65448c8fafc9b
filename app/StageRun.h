#pragma once
// One run of the game from the command line: set-up, the frame loop (headless or in the
// window), scripted input, end conditions and the report.
#include "app/CommandLine.h"

namespace canopy {

class ScriptBranch;

class StageRun {
public:
    // With `branch`, the script's steps come from it, and the run branches when they are
    // through and ends in its finished() (the trial mode).
    static int run(const Options& options, ScriptBranch* branch = nullptr);
};

}  // namespace canopy
