#pragma once
// Each play of a stage draws its random numbers from a seed of its own, so the play can be
// repeated from its seed alone, whatever was drawn before it (the menu's flyers, an earlier
// stage). The first play of a run takes the run's own seed (--seed N, or the one drawn at
// launch); every later one a seed mixed from it and the play's count. Seeding the game anew
// (Random::seed, a test) makes the next play start such a run from that seed.
#include <cstdint>

#include "engine/core/Random.h"

namespace canopy {

class PlaySeed {
public:
    // Seeds the game for the next play and returns the seed.
    static std::uint64_t seedNextPlay() {
        // The run goes on from the last play unless someone seeded the game since.
        if (!started_ || engine::Random::seedings() != seedingsAfter_) {
            launch_ = engine::Random::seedValue();
            count_ = 0;
            started_ = true;
        }
        const std::uint64_t n = count_++;
        const std::uint64_t s = n == 0 ? launch_ : mix(launch_, n);
        seedGame(s);
        return s;
    }
    // Seeds the game for a watched replay's play, leaving the run's own plays as they go.
    static void seedWatched(std::uint64_t s) { seedGame(s); }
    // A new run (tests): the next play takes the game's seed again.
    static void reset() {
        started_ = false;
        count_ = 0;
    }

private:
    static void seedGame(std::uint64_t s) {
        engine::Random::seed(s);
        seedingsAfter_ = engine::Random::seedings();
    }
    static std::uint64_t mix(std::uint64_t seed, std::uint64_t n) {
        std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * n;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    static inline bool started_ = false;
    static inline std::uint64_t seedingsAfter_ = 0;
    static inline std::uint64_t launch_ = 0;
    static inline std::uint64_t count_ = 0;
};

}  // namespace canopy
