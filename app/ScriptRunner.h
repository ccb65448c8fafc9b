#pragma once
// Plays a scripted run: each step acts only through the real input path (synthesised pointer
// and key events at screen positions), and waits read the game's state.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace canopy {

struct RunCondition {
    enum Kind { Result, Rest, State, Popup, Scene, Seconds } kind = Result;
    std::string name;
    double seconds = 0;
    // Parses "result", "rest", "state:NAME", "popup:NAME", "scene:NAME", "seconds:S"; nothing
    // when malformed.
    static std::optional<RunCondition> parse(const std::string& text);
    bool holds(double startRealtime) const;
};

struct ScriptStep {
    enum Kind {
        Wait,
        WaitReal,
        Throw,
        Pull,
        Release,
        Wheel,
        Tap,
        TapScreen,
        Key,
        Press,
        Button,
        StageButton,
        Until,
        Type,
        Tool
    } kind = Wait;
    double seconds = 0;  // Wheel: the notches
    engine::Vec2 vec;
    std::string text;  // Press: the object name; Button: the binding's owner
    int number = 0;    // Button: the callback number; StageButton: the stage
    RunCondition condition;
    // The step is skipped when this does not hold as it comes up.
    std::optional<RunCondition> onlyIf;
};

class ScriptRunner {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // Reads a script file (at most kMaxFileBytes, regular files only); on a problem returns nothing and sets `error` to
    // one line naming the file.
    static std::optional<std::vector<ScriptStep>> load(const std::string& path, std::string& error);
    static std::optional<std::vector<ScriptStep>> parse(const std::string& text, const std::string& source,
                                                        std::string& error);

    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Called once per frame after the input frame began and before the game frame: injects the
    // events of the current step. Returns false once every step is done.
    bool beforeFrame(double startRealtime);
    bool done() const { return index_ >= steps_.size(); }
    // Adds steps after the last. A runner that was through goes on with them exactly as if
    // they had been there from the start (the trial mode branches a run this way). With a
    // start time, the first of them counts as begun then (its waits and time limits run from
    // there), as it would have if it had been there when the runner came to it.
    void append(const std::vector<ScriptStep>& more) { steps_.insert(steps_.end(), more.begin(), more.end()); }
    void append(const std::vector<ScriptStep>& more, double startGame, double startReal);
    // Called as a throw or pull step presses on the loaded monkey, before anything moves.
    std::function<void()> onThrow;
    // Steps given up because their wait timed out.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // A step that cannot be played (a button that never appeared) stops the script; this
    // names it. Empty while all is well.
    const std::string& error() const { return error_; }
    // A throw or pull step can press on the loaded monkey: it rests in the band, in play.
    static bool monkeyReady();
    // How long a button step waits for its button to be shown and usable (real seconds).
    static constexpr double kButtonWait = 10;

private:
    // Presses the loaded monkey and drags it by the step's pull; lets go unless `hold`.
    bool runThrow(const ScriptStep& s, bool hold);
    bool runButton(const ScriptStep& s);
    bool runStageButton(const ScriptStep& s);
    bool runPress(engine::Vec2 at);
    bool runTool(const ScriptStep& s);
    void next();
    std::vector<ScriptStep> steps_;
    std::size_t index_ = 0;
    int phaseFrame_ = 0;
    double stepStartGame_ = -1, stepStartReal_ = -1;
    engine::Vec2 from_, to_;
    std::vector<std::string> warnings_;
    std::string error_;
    // Where a pull step holds the pointer down until a release step.
    std::optional<engine::Vec2> held_;
};

// Helpers shared with the run loop.
bool stageAtRest();
std::optional<engine::Vec2> worldToScreen(engine::Vec2 world);

}  // namespace canopy
