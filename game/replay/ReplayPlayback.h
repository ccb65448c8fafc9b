#pragma once
// Plays a watched replay in its stage: its steps go in through the input path on the frames
// they were recorded on, while the window's own input is kept from the game. A small banner
// says it is a replay and offers skip (the rest runs as fast as it can, to the result) and exit
// (back to the menu; the back key does the same, the skip key skips). The watch ends at the
// result, which it shows as the play ended; nothing is written to the profile meanwhile.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace canopy {

class ScriptRunner;

class ReplayPlayback : public engine::Component {
public:
    // Frames a replay may run past its recorded end before it counts as gone off course.
    static constexpr std::int64_t kSlackFrames = 600;

    // The replay's input for the frame about to run; called before each game frame.
    static void beforeFrame();
    static ReplayPlayback* current() { return current_; }
    // The watch is over: it reached its result, or went off course.
    bool over() const { return over_; }

    ReplayPlayback();
    ~ReplayPlayback() override;
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::RectTransform> skipButton, exitButton;

private:
    void end(bool reachedResult, const std::string& problem, bool inputFailed = false);
    std::unique_ptr<ScriptRunner> runner_;
    bool over_ = false;
    static inline ReplayPlayback* current_ = nullptr;
};

}  // namespace canopy
