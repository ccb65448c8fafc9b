/*
 * Maps raw 64-bit engine output to int and float ranges, and derives the seeds of the shared
 * source and the named streams. A stream's seed depends only on the current seed and its name, so
 * neither the moment of its first use nor the draws made elsewhere change its sequence.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

RandomStream Random::shared_{RandomStream::kDefaultSeed};
std::uint64_t Random::seed_ = RandomStream::kDefaultSeed;
std::map<std::string, RandomStream, std::less<>> Random::streams_;

int RandomStream::range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so the engine does not advance; it also keeps span
    // above zero for the modulo.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping (not std::uniform_int_distribution) so results match on every platform.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // For range(3, 7) the span is 4, so a raw draw of 10 gives 3 + 10 % 4 = 5.
    return minInclusive + static_cast<int>(engine_() % span);
}

float RandomStream::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits over [0, 2^24] inclusive of both ends.
    double u = static_cast<double>(engine_() % ((1ull << 24) + 1)) / static_cast<double>(1ull << 24);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

std::uint64_t Random::streamSeed(std::uint64_t seed, std::string_view name) {
    // FNV-1a over the name, mixed into the seed (splitmix64 finaliser).
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The forced low bit makes the product odd, so the offset added to the seed is never zero.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (h | 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t Random::freshSeed() {
    std::uint64_t entropy = 0;
    try {
        std::random_device device;
        entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock alone still tells launches apart.
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    std::uint64_t clock =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
        (static_cast<std::uint64_t>(ticks.count()) << 17);
    // Only returns the value; nothing is reseeded until it is passed to seed().
    return streamSeed(entropy ^ clock, "launch");
}

void Random::seed(std::uint64_t s) {
    seed_ = s;
    ++seedings_;
    shared_.seed(s);
    // Reseeds in place, so references handed out by stream() stay valid and restart from the new
    // seed.
    for (auto& [name, stream] : streams_) stream.seed(streamSeed(s, name));
}

RandomStream& Random::stream(std::string_view name) {
    auto it = streams_.find(name);
    // Map nodes do not move, so adding a stream leaves earlier references valid.
    if (it == streams_.end()) it = streams_.emplace(std::string(name), RandomStream(streamSeed(seed_, name))).first;
    return it->second;
}

}  // namespace engine
