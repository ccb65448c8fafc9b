/*
 * Turns the input of a running play into replay steps and hands the replay on when the stage is
 * cleared. Events come through the tap set in awake() and the focus callback, and take() sorts
 * them: those of a pointer press wait in press_ until its clicks are known, while others that
 * belong to the play go straight to emit(). lateUpdate() has resolvePress() write the press as one
 * button step or as raw events, then send what queued in waiting_ through take() again, which
 * keeps the steps in order. finish() closes the recording and passes a clear to ReplaySession and,
 * unless notKept_ holds a reason, to ReplayStore.
 */
#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/manager/StageUIManager.h"
#include "game/objects/ShootingTree.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayStore.h"
#include "game/replay/ScriptRunner.h"
#include "game/replay/StageFrames.h"
#include "game/replay/StageHash.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/PopUp.h"

namespace canopy {

using nlohmann::json;
using K = engine::InputEvent::Kind;

namespace {

// The frame now running; upcoming() is the one after it. Input is stamped with upcoming() because
// it arrives ahead of the frame that will see it.
std::int64_t currentFrame() { return StageFrames::upcoming() - 1; }

// Buttons whose press changes the player's settings and nothing of the play: a replay leaves
// them out, so watching it never switches the watcher's music or sounds.
bool leavesPlayAlone(const std::string& owner, int number) {
    return owner == "PausePopUp" && (number == 0 || number == 1);
}

}  // namespace

// ReplaySession::stageBuilding() must have run before this, since playSeed() only returns what it
// stored.
void ReplayRecorder::awake() {
    current_ = this;
    GameManager* gm = GameManager::getInstance();
    replay_.stage = GameManager::nowStageNumber;
    replay_.mode = gm ? gm->getGameMode() : GameMode::Normal;
    replay_.seed = ReplaySession::playSeed();
    replay_.clock = engine::Time::clock();
    replay_.viewWidth = engine::Screen::width();
    replay_.viewHeight = engine::Screen::height();
    // Without a hash no watch could match the layout, so the play is recorded but never reaches
    // the store.
    if (auto hash = StageHash::of(replay_.stage))
        replay_.stageHash = *hash;
    else
        notKept_ = "the stage file could not be read";
    engine::Input::setEventTap([this](const engine::InputEvent& e) { onInput(e); });
    // Clicks are gathered for as long as press_ exists, also after its release, because a button
    // may report its click a frame later.
    ButtonBinding::clickListener = [this](const std::string& owner, int number) {
        if (press_ && !finished_) press_->clicks.emplace_back(owner, number);
    };
}

void ReplayRecorder::onDestroy() {
    // A newer recorder has already put its own tap and listener in place, and clearing them here
    // would leave it deaf.
    if (current_ != this) return;
    current_ = nullptr;
    engine::Input::setEventTap(nullptr);
    ButtonBinding::clickListener = nullptr;
}

void ReplayRecorder::onApplicationFocus(bool focused) {
    if (finished_) return;
    Event e;
    e.frame = StageFrames::upcoming();
    e.focus = focused;
    take(e);
}

void ReplayRecorder::onInput(const engine::InputEvent& input) {
    if (finished_) return;
    Event e;
    e.frame = StageFrames::upcoming();
    e.input = input;
    take(e);
}

// Routes an event by the state of the press: a released press queues it, an open one collects it,
// and with none a pointer down opens one. A focus event carries only a default input, so its kind
// means nothing and focus has to be ruled out wherever kind is used.
void ReplayRecorder::take(const Event& e) {
    const K kind = e.input.kind;
    if (!e.focus && kind == K::CancelAll) {
        // The window lost its focus: the focus step that follows ends the touches in the
        // replay. A press under way ends here.
        if (press_ && !press_->up) {
            press_->mixed = true;
            press_->up = e.frame;
        }
        return;
    }
    // The released press is not written yet, so anything newer waits behind it; written now, it
    // would land ahead of the press in the steps.
    if (press_ && press_->up) {
        waiting_.push_back(e);
        return;
    }
    if (press_) {
        press_->events.push_back(e);
        // Moves and the release belong to a plain click. Anything else would be lost if the press
        // shrank to one button step, so it forces the raw events.
        if (e.focus || (kind != K::PointerMove && kind != K::PointerUp)) press_->mixed = true;
        if (!e.focus && kind == K::PointerUp) press_->up = e.frame;
        return;
    }
    if (!e.focus) {
        if (kind == K::PointerDown) {
            press_ = Press{};
            press_->events.push_back(e);
            return;
        }
        // Moves count only while the secondary button is held; both of its events also fall
        // through to emit().
        if (kind == K::SecondaryDown) secondaryHeld_ = true;
        if (kind == K::SecondaryUp) secondaryHeld_ = false;
        if (kind == K::PointerMove && !secondaryHeld_) {
            // A press held from before the stage moves things the replay cannot.
            if (engine::Input::getMouseButton(0) && notKept_.empty())
                notKept_ = "a press went on from before the stage";
            return;  // the pointer hovering: nothing of the play
        }
        if (kind == K::PointerUp) {
            if (notKept_.empty()) notKept_ = "a press went on from before the stage";
            return;
        }
    }
    emit(e);
}

void ReplayRecorder::lateUpdate() {
    if (finished_) return;
    StageUIManager* ui = StageUIManager::getInstance();
    // The reasons against keeping the play are looked for before finish() can run below, since it
    // reads notKept_ to decide whether the store gets the replay.
    if (notKept_.empty() && ui && ui->getNowPopUp() == StageUIManager::STAGE_POP::SHOP)
        notKept_ = "the shop opened during the play";
    if (notKept_.empty())
        for (PopUp* p : engine::SceneManager::persistent().findObjectsOfType<PopUp>())
            if (p->isShown()) notKept_ = std::string("the ") + std::string(p->popupName()) + " showed during the play";
    // A press the launcher took is part of the play as it came, wherever it was.
    if (press_ && !press_->up)
        if (auto* tree = engine::SceneManager::findObjectOfType<ShootingTree>();
            tree && tree->getState() == ShootingTree::TreeState::SHOT)
            press_->mixed = true;
    // A click comes in the frame of the release or the next one.
    if (press_ && press_->up && currentFrame() >= *press_->up + 1) resolvePress();
    // The play is decided once its clear banner shows (what follows is the player's own menu:
    // a review request, the result), or when it reaches a result another way.
    StageManager* stage = StageManager::getInstance();
    if ((ui && ui->getNowPopUp() == StageUIManager::STAGE_POP::CLEAR) ||
        (stage && stage->getState() == StageManager::StageState::RESULT))
        finish();
}

// The press must have its release frame set. Both press_ and waiting_ are emptied before the
// queued events go back through take(), which may open a new press and queue behind it. For
// example, a release stamped 50 is resolved at frame 51, and a down that waited from 51 then
// becomes the next press.
void ReplayRecorder::resolvePress() {
    Press p = std::move(*press_);
    press_.reset();
    // No click (a press on the stage itself) or more than one cannot be told as a single button,
    // so the events go out as they came.
    if (!p.mixed && p.clicks.size() == 1)
        emitButton(p, p.clicks[0].first, p.clicks[0].second);
    else
        for (const Event& e : p.events) emit(e);
    std::vector<Event> later = std::move(waiting_);
    waiting_.clear();
    for (const Event& e : later) take(e);
}

json ReplayRecorder::position(engine::Vec2 p) const {
    return json::array({ReplayFile::shortFloat(p.x), ReplayFile::shortFloat(p.y)});
}

// Device ids become small numbers in the order they first appear: ids 70, 12, 70 give slots 0, 1,
// 0.
int ReplayRecorder::fingerSlot(std::int64_t deviceFinger) {
    auto it = std::find(fingers_.begin(), fingers_.end(), deviceFinger);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
    fingers_.push_back(deviceFinger);
    return static_cast<int>(fingers_.size()) - 1;
}

void ReplayRecorder::emit(const Event& e) {
    json step;
    step["frame"] = e.frame;
    if (e.focus) {
        step["focus"] = *e.focus;
        replay_.steps.push_back(std::move(step));
        return;
    }
    const engine::InputEvent& in = e.input;
    switch (in.kind) {
        case K::PointerDown:
            step["down"] = position(in.position);
            break;
        case K::PointerMove:
            step["move"] = position(in.position);
            break;
        case K::PointerUp:
            step["up"] = position(in.position);
            break;
        case K::SecondaryDown:
            step["secondaryDown"] = position(in.position);
            break;
        case K::SecondaryUp:
            step["secondaryUp"] = position(in.position);
            break;
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp: {
            const int slot = fingerSlot(in.finger);
            // The step is dropped, which leaves a gap in the input, so the play can no longer be
            // kept.
            if (slot > ScriptRunner::kMaxFinger) {
                if (notKept_.empty()) notKept_ = "more fingers at once than a replay keeps";
                return;
            }
            const char* key = in.kind == K::FingerDown   ? "fingerDown"
                              : in.kind == K::FingerMove ? "fingerMove"
                                                         : "fingerUp";
            step[key] =
                json::array({slot, ReplayFile::shortFloat(in.position.x), ReplayFile::shortFloat(in.position.y)});
            break;
        }
        case K::Wheel:
            // A turn of 250 steps is written as 100, and one of -250 as -100.
            step["wheel"] = ReplayFile::shortFloat(std::clamp(in.steps, -100.0f, 100.0f));
            step["at"] = position(in.position);
            break;
        case K::Key:
            if (in.action == engine::KeyAction::FullScreen) return;
            // Whatever is neither back nor pause is written as "skip", so a new key action needs
            // its own case here.
            step["key"] = in.action == engine::KeyAction::Back    ? "back"
                          : in.action == engine::KeyAction::Pause ? "pause"
                                                                  : "skip";
            break;
        case K::CancelAll:
            return;
    }
    replay_.steps.push_back(std::move(step));
}

// Writes a whole press as one step, stamped with the frame of its down. Down at 40 and up at 43
// gives a hold of 3; both at 40 gives 1. Needs a press with at least one event and its release
// set, as resolvePress() passes it.
void ReplayRecorder::emitButton(const Press& p, const std::string& owner, int number) {
    if (leavesPlayAlone(owner, number)) return;
    json step;
    const std::int64_t down = p.events.front().frame;
    step["frame"] = down;
    if (owner == StageUIManager::kItemOwner)
        step["item"] = number;
    else if (owner == StageUIManager::kSkipOwner)
        step["skip"] = true;
    else if (owner == StageUIManager::kPauseOwner)
        step["pause"] = true;
    else
        step["button"] = json::array({owner, number});
    // Pressed and let go in one frame, the game saw the release a frame later.
    step["hold"] = std::max<std::int64_t>(1, *p.up - down);
    replay_.steps.push_back(std::move(step));
}

void ReplayRecorder::finish() {
    if (press_) {
        // A press that ended the play (the review answer before the result) is resolved now;
        // one still held is kept as it came.
        if (press_->up)
            resolvePress();
        else
            press_->mixed = true, press_->up = currentFrame(), resolvePress();
    }
    // From here lateUpdate(), stageResult() and noteDecision() leave the replay alone, so finish()
    // runs once and its numbers stay fixed.
    finished_ = true;
    engine::Input::setEventTap(nullptr);
    ButtonBinding::clickListener = nullptr;

    StageManager* stage = StageManager::getInstance();
    if (!stage) return;
    auto* tree = engine::SceneManager::findObjectOfType<ShootingTree>();
    replay_.result.score = stage->nowScore;
    replay_.result.stars = stage->starsFor(stage->nowScore);
    replay_.result.monkeys = tree ? tree->getThrownCount() : 0;
    // Playback compares this frame, the score and the stars with its own to tell whether the watch
    // matched.
    replay_.result.frames = currentFrame();
    replay_.tutorial = stage->isTutorialStage;
    replay_.windAngle = stage->windAngle;
    replay_.windPower = stage->windPower;
    // A clear needs the state, all targets and at least one star. Any other ending returns below
    // and leaves the last play as it was.
    const bool cleared = (stage->getState() == StageManager::StageState::CLEAR ||
                          stage->getState() == StageManager::StageState::RESULT) &&
                         stage->getNowGetTargets() >= stage->getAllTargetsNumber() && replay_.result.stars > 0;
    if (!cleared) return;
    // Set before notKept_ is looked at, so a clear that cannot be kept as a best is still the last
    // play.
    ReplaySession::setLastPlay(replay_);
    if (!notKept_.empty()) {
        engine::Log::info("the play of stage " + std::to_string(replay_.stage) +
                          " is not kept as a replay: " + notKept_);
        return;
    }
    std::string problem;
    // The problem text goes unused here because keepIfBest() logs a failed write itself.
    ReplayStore::keepIfBest(replay_, problem);
}

}  // namespace canopy
