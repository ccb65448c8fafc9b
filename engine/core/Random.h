#pragma once
// The game's random numbers, seeded so tests and replays repeat exactly.
//
// `Random` is the one shared source of the rules. Draws that must not shift it, or be shifted
// by it, take a named stream of their own (Random::stream("looks") for effects and
// backgrounds, ...): each is seeded from the shared seed and its name, so seeding the game
// seeds them all, yet a draw on one never moves another.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }

    static constexpr std::uint64_t kDefaultSeed = 20261223;

private:
    std::mt19937_64 engine_;
};

class Random {
public:
    // Seeds the shared source and every named stream.
    static void seed(std::uint64_t s);
    // A seed unlike that of any other launch, even one a moment earlier: the system's entropy
    // mixed with the clock, for a game whose random numbers should differ from run to run.
    static std::uint64_t freshSeed();
    static std::uint64_t seedValue() { return seed_; }
    // How many times the game was seeded so far: tells whether anyone seeded it since.
    static std::uint64_t seedings() { return seedings_; }
    static int range(int minInclusive, int maxExclusive) { return shared_.range(minInclusive, maxExclusive); }
    static float range(float minInclusive, float maxInclusive) { return shared_.range(minInclusive, maxInclusive); }
    static float value() { return shared_.value(); }
    // The stream of that name, made on first use from the current seed.
    static RandomStream& stream(std::string_view name);

private:
    static std::uint64_t streamSeed(std::uint64_t seed, std::string_view name);
    static RandomStream shared_;
    static std::uint64_t seed_;
    static inline std::uint64_t seedings_ = 0;
    static std::map<std::string, RandomStream, std::less<>> streams_;
};

}  // namespace engine
