/*
 * Feeds a recorded play's steps into the stage while it is watched and decides how the watch
 * ended. awake() builds the script runner from the session's replay and mutes the window's input,
 * and beforeFrame() then lets the runner act ahead of each frame. lateUpdate() looks for the
 * result, for an overrun and for the watcher's exit or skip. A watch that fails, overruns or
 * reaches its result goes through end(), which gives the input back and leaves the outcome in
 * ReplaySession.
 */
#include "game/replay/ReplayPlayback.h"

#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ScriptRunner.h"
#include "game/replay/StageFrames.h"

namespace canopy {

ReplayPlayback::ReplayPlayback() = default;
ReplayPlayback::~ReplayPlayback() = default;

void ReplayPlayback::awake() {
    current_ = this;
    const Replay* replay = ReplaySession::current();
    std::string error;
    auto steps = replay ? ScriptRunner::fromJson(replay->steps, "the replay", error) : std::nullopt;
    // Without usable steps runner_ stays null, so beforeFrame() has nothing to run, and the input
    // is not muted at all.
    if (!steps) {
        end(false, replay ? error : "no replay to watch", true);
        return;
    }
    runner_ = std::make_unique<ScriptRunner>(std::move(*steps));
    engine::Input::setWindowInputMuted(true);
}

// Leaving by the exit button does not pass through end(), so the mute and the fast forward are
// undone here too.
void ReplayPlayback::onDestroy() {
    if (current_ == this) current_ = nullptr;
    engine::Input::setWindowInputMuted(false);
    engine::GameLoop::setFastForward(false);
    ReplaySession::stageEnded();
}

void ReplayPlayback::beforeFrame() {
    ReplayPlayback* p = current_;
    if (!p || p->over_ || !p->runner_) return;
    p->runner_->beforeFrame(0);
    if (!p->runner_->error().empty()) p->end(false, p->runner_->error(), true);
}

void ReplayPlayback::end(bool reachedResult, const std::string& problem, bool inputFailed) {
    // The first ending counts: a later call must not overwrite the outcome already reported.
    if (over_) return;
    over_ = true;
    engine::Input::setWindowInputMuted(false);
    engine::GameLoop::setFastForward(false);
    if (banner) banner->setActive(false);
    ReplaySession::Outcome o;
    o.ended = true;
    o.problem = problem;
    o.inputFailed = inputFailed;
    // The frame now running, counted as the recorder counts it in finish(), so the two can be
    // compared for equality.
    o.frames = StageFrames::upcoming() - 1;
    if (StageManager* stage = StageManager::getInstance()) {
        o.score = stage->nowScore;
        o.stars = stage->starsFor(stage->nowScore);
    }
    if (const Replay* r = ReplaySession::current())
        o.matched =
            reachedResult && o.frames == r->result.frames && o.score == r->result.score && o.stars == r->result.stars;
    if (reachedResult && !o.matched && o.problem.empty()) o.problem = "it ended otherwise than it was played";
    if (!o.problem.empty()) engine::Log::error("replay: " + o.problem);
    ReplaySession::setOutcome(o);
    if (const Replay* r = ReplaySession::current()) ReplaySession::setLastPlay(*r);
}

void ReplayPlayback::lateUpdate() {
    if (over_) return;
    // As its play was decided: the clear banner shows, or a result.
    StageManager* stage = StageManager::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    if ((ui && ui->getNowPopUp() == StageUIManager::STAGE_POP::CLEAR) ||
        (stage && stage->getState() == StageManager::StageState::RESULT)) {
        end(true, "");
        return;
    }
    const Replay* replay = ReplaySession::current();
    // With a recorded end at frame 900 the limit is 1500, so the watch is given up once upcoming()
    // reads 1501.
    if (replay && StageFrames::upcoming() > replay->result.frames + kSlackFrames) {
        end(false, "it did not reach its result");
        return;
    }
    // The watcher's own input: skip and exit, on the banner or by key.
    const auto release = engine::Input::mutedRelease();
    // A hidden button takes no release, so skip cannot be clicked again once it has been used.
    auto pressed = [&](const engine::Ref<engine::RectTransform>& r) {
        return release && r && r->gameObject().activeInHierarchy() && r->containsScreenPoint(*release);
    };
    if (pressed(exitButton) || engine::Input::mutedKeyAction(engine::KeyAction::Back)) {
        engine::GameLoop::setFastForward(false);
        if (GameManager* gm = GameManager::getInstance()) gm->gotoMain();
        return;
    }
    if (pressed(skipButton) || engine::Input::mutedKeyAction(engine::KeyAction::Skip)) {
        engine::GameLoop::setFastForward(true);
        if (skipButton) skipButton->gameObject().setActive(false);
    }
}

}  // namespace canopy
