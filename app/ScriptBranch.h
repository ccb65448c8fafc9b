#pragma once
// A scripted run that branches once its script is through: the trial mode plays a common
// prefix of steps once and forks the process there, so every copy goes on from the same exact
// state with steps of its own (see TrialSession).
#include <string>
#include <vector>

#include "game/replay/ScriptRunner.h"

namespace canopy {

class ScriptBranch {
public:
    virtual ~ScriptBranch() = default;
    // The steps played before the run branches (in place of a script file).
    virtual std::vector<ScriptStep> prefix() = 0;
    // Asked before each frame once the prefix is through, until it holds: the branches may
    // start later than the prefix's end where that changes nothing (a throw waits for its
    // monkey without acting, so a branch may as well start when the monkey is ready).
    virtual bool readyToBranch() = 0;
    // Called before the frame on which the branches' steps start. Returns the steps
    // this copy of the process goes on with; the copy that keeps the prefix never returns.
    virtual std::vector<ScriptStep> branch() = 0;
    // A throw begins: the loaded monkey is pressed.
    virtual void throwStarts() = 0;
    // The run is over, with the report and the exit status a run from the command line would
    // have. Never returns.
    [[noreturn]] virtual void finished(const std::string& report, int status) = 0;
};

}  // namespace canopy
