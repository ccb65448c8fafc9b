#pragma once
// A pooled particle emitter simulated in update with the game clock and the "looks" random
// stream (so a seeded headless run repeats exactly, and effects never shift the draws of the
// rules). play() starts the system clock: bursts fire when the clock passes their time and the
// rate emits continuously until `duration` (then again when looping). Particles live
// startLifetime seconds, fly at a random speed in startSpeed within spreadDegrees around
// `direction`, spin at a random rate in startSpin, fall with gravity times gravityModifier,
// and their size and colour go linearly from start to end over their life. Sizes, speeds and
// the spawn circle follow the object's scale at the particle's birth. A full pool drops new
// particles.
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds after play
    int count = 10;
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;
    float spin = 0;   // degrees per second
    float scale = 1;  // the object's scale and the size variation at birth
    bool alive = false;
};

class ParticleSystem : public Renderer {
public:
    // World gravity the particles fall by (m/s^2); the physics layer may set its own value.
    static inline Vec2 gravity{0, -9.81f};

    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    float emissionRate = 0;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float startLifetime = 1;
    Vec2 startSpeed{1, 3};  // min, max
    float startSize = 0.2f;
    float endSize = 0.0f;     // size at the end of life
    float sizeVariation = 0;  // each particle's size is scaled by a random factor in [1 - v, 1 + v]
    Vec2 startSpin{0, 0};     // min, max degrees per second
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;
    float direction = 90;       // degrees, counter-clockwise from +x
    float spreadDegrees = 360;  // full cone width around direction
    float spawnRadius = 0;      // particles start within this circle
    int maxParticles = 256;
    Sprite texture;
    // Interface particles run on the unscaled clock, so they play while a pop-up holds game
    // time at 0, and are drawn by a ParticleGraphic on the same object instead of a camera.
    bool unscaledTime = false;
    bool drawnInWorld = true;

    void play();
    void stop(bool clearParticles = false);
    // Playing from play() until stopped or, when not looping, until duration has passed and
    // the last particle died.
    bool isPlaying() const { return playing_; }
    void emit(int count);
    void clear();
    int particleCount() const { return alive_; }
    const std::vector<Particle>& particles() const { return pool_; }
    // What a living particle shows at its age: half its size and its colour (nothing when
    // either has faded to zero).
    struct Look {
        float half;
        Color color;
    };
    std::optional<Look> lookOf(const Particle& p) const;

    void awake() override;
    void update() override;
    void collectWorld(DrawList& out, const RenderContext& context) override;

    // Advances the simulation by dt seconds (update calls it with the frame time).
    void simulate(float dt);

private:
    void spawnOne();
    void ensurePool();
    std::vector<Particle> pool_;
    int alive_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float clock_ = 0;
    float rateCarry_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
