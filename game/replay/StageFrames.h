#pragma once
// Counts the frames of the stage being played: frame 0 is the first frame the stage scene
// runs. Recorded input is stamped with the frame it reached the game in, and played back on
// the same frame.
#include <cstdint>

#include "engine/core/Time.h"

namespace canopy {

class StageFrames {
public:
    // Called when a stage scene is built (at the end of the frame before its first one).
    static void markStart() { start_ = engine::Time::frameCount() + 1; }
    // The frame the game is about to run (input arriving now reaches this frame).
    static std::int64_t upcoming() {
        return static_cast<std::int64_t>(engine::Time::frameCount() + 1) - static_cast<std::int64_t>(start_);
    }
    static bool started() { return start_ != 0; }
    static void reset() { start_ = 0; }

private:
    static inline std::uint64_t start_ = 0;
};

}  // namespace canopy
