/*
 * Runs a fixed pool of particles through birth, motion and death, then turns the living ones into
 * one triangle list per system. Each step ages and moves the pool first and then emits, through
 * bursts and a rate that both end up in spawnOne. Dead slots are reused in place, and alive_ must
 * follow every change of a particle's alive flag, as drawing and the end of play rely on it.
 * Drawing only reads the pool.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

// Shrinking the pool cuts off the particles at its end, living ones included, so alive_ is counted
// anew. A negative maxParticles gives an empty pool.
void ParticleSystem::ensurePool() {
    auto size = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (pool_.size() == size) return;
    pool_.resize(size);
    alive_ = static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    ensurePool();
    // simulate walks the bursts with one index and halts at the first that is not due, so they
    // must be in time order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    playing_ = true;
    emitting_ = true;
    clock_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    // Bursts at time zero fire with play itself, so they are visible on the same frame.
    simulate(0);
}

// Without clearParticles the living particles fly on and die in later steps, though isPlaying is
// false at once.
void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    for (Particle& p : pool_) p.alive = false;
    alive_ = 0;
}

// Works without play too: simulate moves living particles whether or not the system is playing.
void ParticleSystem::emit(int count) {
    ensurePool();
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    auto it = std::find_if(pool_.begin(), pool_.end(), [](const Particle& p) { return !p.alive; });
    if (it == pool_.end()) return;
    Particle& p = *it;
    RandomStream& random = Random::stream("looks");
    const float scale = std::fabs(transform().lossyScale().x);
    float angle = direction + random.range(-0.5f, 0.5f) * spreadDegrees;
    float speed = random.range(std::min(startSpeed.x, startSpeed.y), std::max(startSpeed.x, startSpeed.y));
    Vec2 offset;
    // The square root spreads births evenly over the circle's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area. Without it they would crowd the centre.
    if (spawnRadius > 0)
        offset = rotateDegrees({spawnRadius * scale * std::sqrt(random.value()), 0}, random.range(0.0f, 360.0f));
    p.position = transform().position().xy() + offset;
    p.velocity = rotateDegrees({speed * scale, 0}, angle);
    p.age = 0;
    // The floor keeps the division by lifetime in lookOf defined.
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.rotation = random.range(0.0f, 360.0f);
    p.spin = random.range(std::min(startSpin.x, startSpin.y), std::max(startSpin.x, startSpin.y));
    p.scale = scale * (sizeVariation > 0 ? random.range(1 - sizeVariation, 1 + sizeVariation) : 1.0f);
    p.alive = true;
    alive_++;
}

void ParticleSystem::update() { simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::simulate(float dt) {
    // Age and move first, so a particle born this step starts at its spawn point.
    Vec2 g = gravity * gravityModifier;
    for (Particle& p : pool_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            alive_--;
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    if (emitting_) {
        float before = clock_;
        clock_ += dt;
        // A one-shot system emits only up to duration: with duration 1, a step from 0.9 to 1.2
        // counts as 0.1 s of emission.
        float end = looping ? clock_ : std::min(clock_, duration);
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) emit(bursts[nextBurst_++].count);
        if (emissionRate > 0) {
            // The fraction of a particle is carried to the next step, so the rate holds at any
            // frame time: at 30 per second and steps of 0.05 s, 1.5 are due, one is born and 0.5
            // waits, and the next step emits two.
            rateCarry_ += (std::max(end, before) - before) * emissionRate;
            int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            emit(n);
        }
        if (clock_ >= duration) {
            if (looping) {
                // The overshoot is kept, so loops do not drift: a clock of 2.1 with duration 2
                // goes on from 0.1. The floor avoids a remainder by zero.
                clock_ = std::fmod(clock_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && alive_ == 0) playing_ = false;
}

std::optional<ParticleSystem::Look> ParticleSystem::lookOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With sizes 0.2 to 0 and scale 1, a particle halfway through its life has a half size of
    // 0.05.
    float half = 0.5f * p.scale * (startSize + (endSize - startSize) * t);
    Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    if (half <= 0 || c.a <= 0) return std::nullopt;
    return Look{half, c};
}

void ParticleSystem::collectWorld(DrawList& out, const RenderContext&) {
    if (alive_ == 0 || !drawnInWorld) return;
    DrawItem item;
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder;
    item.texture = texture.texture;
    item.vertices.reserve(static_cast<std::size_t>(alive_) * (texture ? 4 : 9));
    for (const Particle& p : pool_) {
        if (!p.alive) continue;
        auto look = lookOf(p);
        if (!look) continue;
        const float half = look->half;
        const Color c = look->color;
        // Indices count from the start of the whole item, so each particle's are shifted by the
        // vertices already there.
        int base = static_cast<int>(item.vertices.size());
        if (texture) {
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k)
                item.vertices.push_back({p.position + rotateDegrees(corners[k] * half, p.rotation), c, uvs[k]});
            item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        } else {
            // Untextured particles are small discs: a centre and an octagon rim.
            item.vertices.push_back({p.position, c, {}});
            for (int k = 0; k < 8; ++k)
                item.vertices.push_back({p.position + rotateDegrees({half, 0}, 45.0f * k), c, {}});
            // The remainder closes the rim: the last triangle, k = 7, ends on the first rim
            // vertex, base + 1.
            for (int k = 0; k < 8; ++k)
                item.indices.insert(item.indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % 8});
        }
    }
    // Living particles may all have faded to nothing, which leaves no vertices to draw.
    if (!item.vertices.empty()) out.world.push_back(std::move(item));
}

}  // namespace engine
