#pragma once
#include <string>
#include <vector>

namespace engine {
class WindowLayer;
}

namespace canopy {
struct Options;
class ScriptBranch;

class Application {
public:
    static int run(int argc, char** argv);
    // Plays the run the options describe (after --help and the trial mode are dealt with).
    // The trial mode calls it in each forked session, so a trial starts exactly as a run
    // from the command line does.
    static int play(const Options& options, ScriptBranch* branch = nullptr);
    // Drawn over the game in windowed runs (the map tool's panels); none by default.
    static void setWindowLayer(engine::WindowLayer* layer) { layer_ = layer; }
    static engine::WindowLayer* windowLayer() { return layer_; }

private:
    static inline engine::WindowLayer* layer_ = nullptr;
};
}  // namespace canopy
