#pragma once
// The game's one random source; seeded so tests and replays repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t s) { engine_.seed(s); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937_64 engine_;
};

}  // namespace engine
