#pragma once
// Which replay is being watched, and what a watch borrows from the game and gives back.
//
// watch() checks a replay against the game (its stage exists and has the layout it was
// played on) and loads the stage. When the stage scene is built, stageBuilding() sets the
// clocks, the seed and the wind the play started with, and the game mode it was played in;
// while the stage is watched, the answers the player's gold and stock gave come from the
// replay (nextDecision), and nothing is written to the profile. When the watched stage ends,
// the mode comes back and the clocks run on as if the watch had not set them back.
//
// For a player's own play, stageBuilding() draws the play's seed (PlaySeed), which the
// recorder keeps with the input.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "game/manager/Enums.h"
#include "game/manager/StageManager.h"
#include "game/replay/Replay.h"

namespace canopy {

struct WatchOutcome {
    bool ended = false;        // it reached its result, or went off course
    bool matched = false;      // the same result on the same frame as recorded
    bool inputFailed = false;  // a recorded press found nothing to press
    int score = 0, stars = 0;
    std::int64_t frames = 0;
    std::string problem;  // why it went off course
};

class ReplaySession {
public:
    // Checks `replay` and loads its stage to watch it; false with `problem` set to one line
    // when it cannot be watched here.
    static bool watch(const Replay& replay, std::string& problem);
    // Whether the game can play `replay`: the stage exists and is the layout it was played on.
    static bool check(const Replay& replay, std::string& problem);
    // Watches `replay` in the stage scene built next (the command line, which loads it).
    static void prepare(const Replay& replay);

    // Called first when a stage scene is built. True when it is a watched replay.
    static bool stageBuilding();
    // The stage scene built last ended.
    static void stageEnded();

    static bool watching() { return watching_; }
    // The replay being watched; null outside a watch.
    static const Replay* current() { return watching_ ? &current_ : nullptr; }
    // The seed the stage being played was given.
    static std::uint64_t playSeed() { return playSeed_; }
    // While watching: the recorded answer of the next choice (Nothing once they run out).
    static Decision nextDecision();

    // How the last watch ended, for the run report and the result.
    using Outcome = WatchOutcome;
    static const Outcome& lastOutcome() { return outcome_; }
    static void setOutcome(const Outcome& o) { outcome_ = o; }

    // The last play's replay (a player's clear or a watched replay): what the result shares.
    static const std::optional<Replay>& lastPlay() { return lastPlay_; }
    static void setLastPlay(const Replay& replay) { lastPlay_ = replay; }

    // Forgets everything (tests, a new run).
    static void reset();

private:
    static inline std::optional<Replay> pending_;
    static inline Replay current_;
    static inline bool watching_ = false;
    static inline std::size_t decision_ = 0;
    static inline std::uint64_t playSeed_ = 0;
    // What the watch set aside: the mode, and the clocks when it set them back.
    static inline GameMode modeBefore_ = GameMode::Normal;
    static inline std::optional<StageManager::WindChoice> windBefore_;
    static inline engine::Time::Clock clockBefore_;
    static inline Outcome outcome_;
    static inline std::optional<Replay> lastPlay_;
};

}  // namespace canopy
