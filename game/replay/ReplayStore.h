#pragma once
// The kept best clear of each stage and mode: Replays/<mode>/NNNN.json in the data folder,
// one file per stage and mode, each written whole or not at all (AtomicFile), so a kill never
// leaves a broken replay and the folder never grows beyond one file a stage and mode.
#include <filesystem>
#include <optional>
#include <string>

#include "game/manager/Enums.h"
#include "game/replay/Replay.h"

namespace canopy {

class ReplayStore {
public:
    static std::filesystem::path folder();
    static std::filesystem::path fileFor(int stage, GameMode mode);
    // Whether a best is kept (the file is there; reading it may still refuse it).
    static bool hasBest(int stage, GameMode mode);
    // The kept best; nothing with `problem` set when none is kept or the file cannot be read.
    static std::optional<Replay> best(int stage, GameMode mode, std::string& problem);
    // Keeps `replay` as the best of its stage and mode when it beats the kept one, or the kept
    // one was played on another layout, or none is kept (or it is unreadable). True when it
    // was written; `problem` says why a write failed.
    static bool keepIfBest(const Replay& replay, std::string& problem);
    // Off: nothing is kept (runs that only try things out, the solver's trials).
    static inline bool keeping = true;
};

}  // namespace canopy
