#pragma once
// Each play of a stage draws its random numbers from a seed of its own, so the play can be
// repeated from its seed alone, whatever was drawn before it (the menu's flyers, an earlier
// stage). The first play of a run takes the run's own seed (--seed N, or the one drawn at
// launch); every later one a seed mixed from it and the play's count.
#include <cstdint>

#include "engine/core/Random.h"

namespace canopy {

class PlaySeed {
public:
    // The seed of the next play.
    static std::uint64_t next() {
        if (!started_) {
            launch_ = engine::Random::seedValue();
            started_ = true;
        }
        const std::uint64_t n = count_++;
        if (n == 0) return launch_;
        std::uint64_t z = launch_ + 0x9e3779b97f4a7c15ull * n;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A new run (tests): the next play takes the run's seed again.
    static void reset() {
        started_ = false;
        count_ = 0;
    }

private:
    static inline bool started_ = false;
    static inline std::uint64_t launch_ = 0;
    static inline std::uint64_t count_ = 0;
};

}  // namespace canopy
