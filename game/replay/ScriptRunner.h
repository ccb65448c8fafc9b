#pragma once
// Plays a scripted run: each step acts only through the real input path (synthesised pointer
// and key events at screen positions), and waits read the game's state.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/input/Input.h"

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
        Tool,
        // Recorded play: the stage's frame to wait for, one input event as it first arrived,
        // and the window's focus going or coming back.
        Frame,
        Event,
        Focus
    } kind = Wait;
    double seconds = 0;  // Wheel: the notches
    engine::Vec2 vec;
    std::string text;  // Press: the object name; Button: the binding's owner
    int number = 0;    // Button: the callback number; StageButton: the stage; Focus: 1 gained
    RunCondition condition;
    // The step is skipped when this does not hold as it comes up.
    std::optional<RunCondition> onlyIf;
    // The step waits for this frame of the stage (StageFrames) before it acts.
    std::optional<std::int64_t> atFrame;
    // Button steps: the press is held this many frames and made at once, without waiting for
    // the button to settle (a recorded press, on the frames it was made).
    int hold = 0;
    // Wheel: where the pointer turned it (the window centre when unset).
    std::optional<engine::Vec2> at;
    engine::InputEvent event;  // Event
};

class ScriptRunner {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    // Frames and holds beyond this (four days at 60 frames a second) are no one's play.
    static constexpr std::int64_t kMaxFrame = 20'000'000;
    static constexpr std::size_t kMaxSteps = 500'000;
    static constexpr int kMaxFinger = 9;

    // Reads a script file (at most kMaxFileBytes, regular files only); on a problem returns nothing and sets `error` to
    // one line naming the file.
    static std::optional<std::vector<ScriptStep>> load(const std::string& path, std::string& error);
    static std::optional<std::vector<ScriptStep>> parse(const std::string& text, const std::string& source,
                                                        std::string& error);
    // The same for steps already read as JSON (a replay's).
    static std::optional<std::vector<ScriptStep>> fromJson(const nlohmann::json& doc, const std::string& source,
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
    // Plays the current step; true when the next step may start in this same frame.
    bool runStep(const ScriptStep& s, double startRealtime);
    // Presses the loaded monkey and drags it by the step's pull; lets go unless `hold`.
    bool runThrow(const ScriptStep& s, bool hold);
    // A recorded button press: down at once, up `hold` frames later.
    bool runHeldButton(const ScriptStep& s);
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
