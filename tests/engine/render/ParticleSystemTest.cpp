/*
 * Runs particle systems frame by frame and checks how many particles live, when a system stops,
 * and how particles move, shrink and fade. Tests set up a system through the fixture, start it
 * with play and advance it with run, which drives the real game loop at 60 frames a second. The
 * scene, clock and random generator are global; the fixture resets all three, so results repeat.
 */
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        Time::reset();
        Random::seed(7);
        SceneManager::registerScene("Empty", [](Scene&) {});
        SceneManager::loadNow("Empty");
    }
    void TearDown() override { SceneManager::reset(); }
    // The burst is due at time 0 and the duration is a short 0.1 s, so after it only living
    // particles keep the system playing. The system is returned unstarted so a test can still
    // change its fields.
    ParticleSystem& make(float lifetime, int burst) {
        GameObject& o = SceneManager::active().createObject("Sparks");
        o.transform().setPosition({1, 2, 0});
        auto& ps = o.addComponent<ParticleSystem>();
        ps.bursts = {{0, burst}};
        ps.duration = 0.1f;
        ps.startLifetime = lifetime;
        return ps;
    }
    static void run(float seconds) {
        // Rounding matters: a product such as 0.25 * 60 minus two frames may come out just under
        // 13, and a plain cast would then lose a frame.
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60)); ++f) GameLoop::frame(kFrame);
    }
};

TEST_F(ParticleSystemTest, BurstLivesForItsLifetimeThenTheSystemStops) {
    for (float lifetime : {0.25f, 0.5f, 1.5f}) {
        SCOPED_TRACE(lifetime);
        ParticleSystem& ps = make(lifetime, 12);
        EXPECT_FALSE(ps.isPlaying());
        EXPECT_EQ(ps.particleCount(), 0);
        ps.play();
        EXPECT_TRUE(ps.isPlaying());
        // The burst at time 0 fires inside play itself, before any frame has run.
        EXPECT_EQ(ps.particleCount(), 12);
        // The check stops two frames short of the lifetime and then goes two past it, for 0.25 s
        // after 13 and 17 frames, so a rounding error of one frame does not matter.
        run(lifetime - 2 * kFrame);
        EXPECT_EQ(ps.particleCount(), 12);
        EXPECT_TRUE(ps.isPlaying());
        run(4 * kFrame);
        EXPECT_EQ(ps.particleCount(), 0);
        EXPECT_FALSE(ps.isPlaying());
        DrawList list;
        ps.collectWorld(list, RenderContext{});
        EXPECT_TRUE(list.world.empty());
        SceneManager::destroy(ps.gameObject());
        GameLoop::frame(kFrame);
    }
}

// A burst of 50 is cut to the 20 free places, and emitting into a full pool adds nothing.
TEST_F(ParticleSystemTest, PoolCapsTheNumberAlive) {
    ParticleSystem& ps = make(1, 50);
    ps.maxParticles = 20;
    ps.play();
    EXPECT_EQ(ps.particleCount(), 20);
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 20);
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.emit(3);  // emitting by hand works whether or not the system plays
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationAndLoopingKeepsGoing) {
    // A lifetime of 10 s outlasts the run, so the number alive equals the number emitted so far.
    ParticleSystem& ps = make(10, 0);
    ps.bursts.clear();
    ps.emissionRate = 40;
    ps.duration = 0.5f;
    ps.play();
    run(1);
    EXPECT_NEAR(ps.particleCount(), 20, 1);  // 0.5 s at 40 a second, then no more
    EXPECT_TRUE(ps.isPlaying());             // still playing while particles live

    ParticleSystem& loop = make(10, 0);
    loop.bursts = {{0.1f, 4}};
    loop.duration = 0.5f;
    loop.looping = true;
    loop.play();
    run(1.25f);
    EXPECT_EQ(loop.particleCount(), 12);  // fired at 0.1, 0.6 and 1.1 s
}

// Reseeding at the start of each run makes the outcome depend on the seed alone, not on what was
// drawn before.
TEST_F(ParticleSystemTest, SeededRunsRepeatAndGravityPullsDown) {
    auto positions = [&](std::uint64_t seed) {
        Random::seed(seed);
        ParticleSystem& ps = make(2, 8);
        ps.gravityModifier = 1;
        ps.startSpeed = {1, 2};
        ps.play();
        run(0.5f);
        std::vector<Vec2> out;
        // The list also holds places whose particle is dead, which must be skipped.
        for (const Particle& p : ps.particles())
            if (p.alive) out.push_back(p.position);
        SceneManager::destroy(ps.gameObject());
        GameLoop::frame(kFrame);
        return out;
    };
    auto a = positions(42), b = positions(42), c = positions(43);
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Launched at most 2 m/s from y = 2, half a second of gravity takes every particle lower
    // than 2 + 2*0.5 - 9.81*0.125 ~ 1.77.
    for (Vec2 p : a) EXPECT_LT(p.y, 1.8f);
}

// Half way through a life of 1 s the size is 0.5 and the alpha 0.5. With no speed the particle
// stays put, and the tolerances leave room for about a frame of ageing.
TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
    ParticleSystem& ps = make(1, 1);
    ps.startSpeed = {0, 0};
    ps.startSize = 1;
    ps.endSize = 0;
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {1, 1, 1, 0};
    ps.play();
    run(0.5f);
    DrawList list;
    ps.collectWorld(list, RenderContext{});
    ASSERT_EQ(list.world.size(), 1u);
    const auto& v = list.world[0].vertices;
    ASSERT_EQ(v.size(), 9u);  // untextured: centre and eight rim points
    EXPECT_NEAR(v[0].color.a, 0.5f, 0.02f);
    EXPECT_NEAR(Vec2::distance(v[0].position, v[1].position), 0.25f, 0.01f);  // half of size 0.5
}

}  // namespace
