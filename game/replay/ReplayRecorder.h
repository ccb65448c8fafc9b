#pragma once
// Records a player's play of a stage as a replay: every input that reaches the game, stamped
// with the frame it reached it in, as script steps. A press and release that clicked one
// interface button becomes that button's step (pressed wherever the button is when the replay
// plays, so a different interface size or language cannot make it miss); everything else
// stays the pointer, finger, wheel and key events it was. The answers the player's gold and
// stock gave are kept beside the input.
//
// When the play is decided by a clear, the replay is the last play (what the result
// shares) and, when it beats the kept best of its stage and mode, the new best. A play that went
// to the shop, an advert or the store is not kept: what those do outside the stage cannot be
// played again.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "game/replay/Replay.h"

namespace canopy {

class ReplayRecorder : public engine::Component {
public:
    static ReplayRecorder* current() { return current_; }
    // The player's gold or stock answered a choice of the play.
    static void noteDecision(Decision d) {
        if (current_ && !current_->finished_) current_->replay_.decisions.push_back(d);
    }
    // The stage entered its result: the play is over (its clear kept if it is the best) before
    // anything shows it.
    static void stageResult() {
        if (current_ && !current_->finished_) current_->finish();
    }

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    // The replay so far (the result's members are filled once the result shows).
    const Replay& replay() const { return replay_; }
    bool finished() const { return finished_; }
    // Why the play is not kept; empty while it can be.
    const std::string& notKept() const { return notKept_; }

private:
    struct Event {
        std::int64_t frame = 0;
        engine::InputEvent input;
        std::optional<bool> focus;  // set: the window's focus went (false) or came back
    };
    struct Press {
        std::vector<Event> events;  // from the button's down to its up, as they came
        std::optional<std::int64_t> up;
        bool mixed = false;  // other input came in between: kept as it came
        std::vector<std::pair<std::string, int>> clicks;
    };

    void onInput(const engine::InputEvent& e);
    void take(const Event& e);
    void resolvePress();
    void emit(const Event& e);
    void emitButton(const Press& p, const std::string& owner, int number);
    void finish();
    nlohmann::json position(engine::Vec2 p) const;
    int fingerSlot(std::int64_t deviceFinger);

    Replay replay_;
    std::optional<Press> press_;
    std::vector<Event> waiting_;  // came after a press whose clicks are not known yet
    std::vector<std::int64_t> fingers_;
    bool secondaryHeld_ = false;
    bool finished_ = false;
    std::string notKept_;

    static inline ReplayRecorder* current_ = nullptr;
};

}  // namespace canopy
