#pragma once
// Plays a scripted run: each step acts only through the real input path (synthesised pointer
// and key events at screen positions), and waits read the game's state.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace canopy {

struct RunCondition {
    enum Kind { Result, Rest, State, Popup, Seconds } kind = Result;
    std::string name;
    double seconds = 0;
    // Parses "result", "rest", "state:NAME", "popup:NAME", "seconds:S"; nothing when malformed.
    static std::optional<RunCondition> parse(const std::string& text);
    bool holds(double startRealtime) const;
};

struct ScriptStep {
    enum Kind { Wait, Throw, Tap, TapScreen, Key, Press, Until } kind = Wait;
    double seconds = 0;
    engine::Vec2 vec;
    std::string text;
    RunCondition condition;
};

class ScriptRunner {
public:
    // Reads a script file; on a problem returns nothing and sets `error` to one line naming
    // the file.
    static std::optional<std::vector<ScriptStep>> load(const std::string& path, std::string& error);
    static std::optional<std::vector<ScriptStep>> parse(const std::string& text, const std::string& source,
                                                        std::string& error);

    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Called once per frame after the input frame began and before the game frame: injects the
    // events of the current step. Returns false once every step is done.
    bool beforeFrame(double startRealtime);
    bool done() const { return index_ >= steps_.size(); }
    // Steps given up because their wait timed out.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    bool runThrow(const ScriptStep& s);
    void next();
    std::vector<ScriptStep> steps_;
    std::size_t index_ = 0;
    int phaseFrame_ = 0;
    double stepStartGame_ = -1, stepStartReal_ = -1;
    engine::Vec2 from_, to_;
    std::vector<std::string> warnings_;
};

// Helpers shared with the run loop.
bool stageAtRest();
std::optional<engine::Vec2> worldToScreen(engine::Vec2 world);

}  // namespace canopy
