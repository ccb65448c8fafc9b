/*
 * Finds, reads and replaces the best clear kept for a stage and mode. fileFor() gives the path for
 * reading and writing alike, and keepIfBest() reads the kept replay through best() before it
 * decides to overwrite it.
 */
#include "game/replay/ReplayStore.h"

#include <cstdio>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"

namespace canopy {

namespace fs = std::filesystem;

fs::path ReplayStore::folder() { return engine::DataPaths::dataDir() / "Replays"; }

fs::path ReplayStore::fileFor(int stage, GameMode mode) {
    char name[32];
    // Stage 7 becomes 0007.json; a number above 9999 simply takes more digits.
    std::snprintf(name, sizeof name, "%04d.json", stage);
    return folder() / std::string(ReplayFile::modeName(mode)) / name;
}

bool ReplayStore::hasBest(int stage, GameMode mode) {
    // With an error code a failed lookup counts as no best instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(fileFor(stage, mode), ec);
}

std::optional<Replay> ReplayStore::best(int stage, GameMode mode, std::string& problem) {
    if (!hasBest(stage, mode)) {
        problem = "no best clear of stage " + std::to_string(stage) + " is kept";
        return std::nullopt;
    }
    auto replay = ReplayFile::load(fileFor(stage, mode).string(), problem);
    // A file under another stage's or mode's name is not this stage's best.
    if (replay && (replay->stage != stage || replay->mode != mode)) {
        problem = fileFor(stage, mode).string() + ": holds stage " + std::to_string(replay->stage) + " (" +
                  std::string(ReplayFile::modeName(replay->mode)) + ")";
        return std::nullopt;
    }
    return replay;
}

// False with `problem` untouched means that keeping is off or the kept replay stands.
bool ReplayStore::keepIfBest(const Replay& replay, std::string& problem) {
    if (!keeping) return false;
    std::string unreadable;
    if (auto kept = best(replay.stage, replay.mode, unreadable)) {
        // Scores compare only on the same layout. There a tie in score and monkeys leaves the
        // older replay in place.
        if (kept->stageHash == replay.stageHash && !replay.beats(kept->result)) return false;
    } else if (hasBest(replay.stage, replay.mode)) {
        engine::Log::error("replacing an unreadable best replay: " + unreadable);
    }
    std::string error;
    if (!engine::AtomicFile::write(fileFor(replay.stage, replay.mode), ReplayFile::toText(replay), &error)) {
        problem = error;
        engine::Log::error("cannot keep the best replay: " + error);
        return false;
    }
    return true;
}

}  // namespace canopy
