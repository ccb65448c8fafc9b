#include "engine/core/Random.h"

namespace engine {

std::mt19937_64 Random::engine_{20261223};

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping (not std::uniform_int_distribution) so results match on every platform.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(engine_() % span);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits over [0, 2^24] inclusive of both ends.
    double u = static_cast<double>(engine_() % ((1ull << 24) + 1)) / static_cast<double>(1ull << 24);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace engine
