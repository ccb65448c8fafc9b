#pragma once
// One run of the game from the command line: set-up, the frame loop (headless or in the
// window), scripted input, end conditions and the report.
#include "app/CommandLine.h"

namespace canopy {

class StageRun {
public:
    static int run(const Options& options);
};

}  // namespace canopy
