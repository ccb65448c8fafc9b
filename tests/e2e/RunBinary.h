#pragma once
// Runs the game binary and captures what it printed.
#include <string>
#include <vector>

namespace canopy::testing {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

RunResult runGame(const std::vector<std::string>& args);
// The same, started through `launcher` (a shell command prefix such as "xvfb-run -a").
RunResult runGame(const std::vector<std::string>& args, const std::string& launcher);
// The same with `input` on its standard input.
RunResult runGameWithInput(const std::vector<std::string>& args, const std::string& input);

}  // namespace canopy::testing
