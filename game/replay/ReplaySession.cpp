/*
 * Holds the state of a watch, lends the stage the replay's mode, seed, wind and clocks, and
 * afterwards gives back the mode and wind and carries the clocks on. watch() checks a replay,
 * leaves it in pending_ and loads the stage; stageBuilding() picks it up there, or draws a fresh
 * seed when nothing is pending. stageEnded() has to follow a watch, and watching_ makes repeated
 * calls do nothing.
 */
#include "game/replay/ReplaySession.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/manager/GameManager.h"
#include "game/replay/PlaySeed.h"
#include "game/replay/StageHash.h"

namespace canopy {

namespace {
std::string shortHash(const std::string& h) { return h.substr(0, 12); }
}  // namespace

bool ReplaySession::check(const Replay& replay, std::string& problem) {
    GameManager* gm = GameManager::getInstance();
    const std::string stage = "stage " + std::to_string(replay.stage);
    if (!gm || !gm->isExistStage(replay.stage)) {
        problem = "this replay is of " + stage + ", which this game does not have";
        return false;
    }
    const std::optional<std::string> hash = StageHash::of(replay.stage);
    if (!hash) {
        problem = "the file of " + stage + " cannot be read";
        return false;
    }
    if (*hash != replay.stageHash) {
        problem = "this replay was played on another layout of " + stage + " (its layout " +
                  shortHash(replay.stageHash) + ", this game's " + shortHash(*hash) + "), so it cannot be watched";
        return false;
    }
    return true;
}

void ReplaySession::prepare(const Replay& replay) {
    pending_ = replay;
    GameManager::nowStageNumber = replay.stage;
}

bool ReplaySession::watch(const Replay& replay, std::string& problem) {
    if (!check(replay, problem)) return false;
    // The replay has to be pending before the scene loads, or stageBuilding() would take the stage
    // for the player's own play.
    prepare(replay);
    // What the camera takes in follows the view's shape: the window takes the play's size.
    engine::Screen::requestSize(replay.viewWidth, replay.viewHeight);
    engine::SceneManager::load("StageScene");
    return true;
}

bool ReplaySession::stageBuilding() {
    // A stage built over a watched one ends that watch first.
    stageEnded();
    if (!pending_) {
        playSeed_ = PlaySeed::seedNextPlay();
        return false;
    }
    // Taken out once, so the same stage built again later is an ordinary play.
    current_ = std::move(*pending_);
    pending_.reset();
    watching_ = true;
    decision_ = 0;
    outcome_ = {};
    GameManager* gm = GameManager::getInstance();
    // The mode, clocks and wind are each saved just before they are replaced; stageEnded() relies
    // on these copies.
    modeBefore_ = gm ? gm->getGameMode() : GameMode::Normal;
    if (gm) gm->setGameMode(current_.mode);
    GameManager::nowStageNumber = current_.stage;
    clockBefore_ = engine::Time::clock();
    engine::Time::setClock(current_.clock);
    playSeed_ = current_.seed;
    PlaySeed::seedWatched(playSeed_);
    // The seed draws the wind it drew in the play; a wind the play was given blows as given.
    windBefore_ = StageManager::windOverride;
    StageManager::windOverride = StageManager::WindChoice{current_.windAngle, current_.windPower};
    return true;
}

void ReplaySession::stageEnded() {
    if (!watching_) return;
    watching_ = false;
    if (GameManager* gm = GameManager::existing()) gm->setGameMode(modeBefore_);
    StageManager::windOverride = windBefore_;
    // The clocks run on from where the watch found them, by as much as the watch took.
    const engine::Time::Clock now = engine::Time::clock();
    engine::Time::Clock on = now;
    // If the watch began with the game at 100 s, set the clock to 20 s and ended at 50 s, the game
    // goes on from 130 s.
    on.time = clockBefore_.time + (now.time - current_.clock.time);
    on.realtime = clockBefore_.realtime + (now.realtime - current_.clock.realtime);
    on.fixedTime = clockBefore_.fixedTime + (now.fixedTime - current_.clock.fixedTime);
    on.frame = clockBefore_.frame + (now.frame - current_.clock.frame);
    engine::Time::setClock(on);
}

Decision ReplaySession::nextDecision() {
    // Only an answer handed out moves decision_ on, so each recorded one is given once and in
    // order.
    if (!watching_ || decision_ >= current_.decisions.size()) return Decision::Nothing;
    return current_.decisions[decision_++];
}

// Drops a watch without giving anything back; restoring the mode, wind and clocks is left to
// stageEnded().
void ReplaySession::reset() {
    pending_.reset();
    watching_ = false;
    decision_ = 0;
    outcome_ = {};
    lastPlay_.reset();
    PlaySeed::reset();
}

}  // namespace canopy
