#pragma once
// Runs the game binary headless and captures what it printed.
#include <string>
#include <vector>

namespace canopy::testing {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

RunResult runGame(const std::vector<std::string>& args);

}  // namespace canopy::testing
