// What the engine costs on top of Box2D, and what a frame of plain components costs.
//   BM_ComponentFrame   one GameLoop frame: 200 objects x 3 components, no physics
//   BM_EngineStep       one Physics2D step of a 100-body pile (transform sync, contact
//                       recording, dispatch to a counting component, write-back)
//   BM_RawBox2DStep     the same pile stepped in a bare b2World
//   BM_PairedStep       both, one step each in turn, with the ratio of their timings
// Both piles are warmed up for 120 steps first so the measured steps are of a resting,
// contacting pile. Argument: 1 = bodies may sleep (as in the game), 0 = they never do.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// pileLayout takes the column from i % 10 and the row from i / 10, so another count changes the
// number of rows, and the indices in kHinged must stay below it.
constexpr int kBodies = 100;
constexpr int kWarmupSteps = 120;
constexpr float kGravity = -9.81f;

struct Ticker : Component {
    int ticks = 0;
    void fixedUpdate() override { ++ticks; }
    void update() override { ++ticks; }
};

struct ContactCounter : Component {
    int contacts = 0;
    void onCollisionEnter(const Collision2D&) override { ++contacts; }
};

// pileLayout casts i % 3 to this type, so the values must stay 0, 1 and 2 without gaps.
enum class Kind { Box, Circle, Triangle };

struct Slot {
    Kind kind;
    b2Vec2 position;
    float angle;  // degrees
    float mass;
};

// The pile both versions build: 10 columns x 10 rows of mixed shapes over a ground box.
std::vector<Slot> pileLayout() {
    std::vector<Slot> out;
    for (int i = 0; i < kBodies; ++i) {
        int col = i % 10, row = i / 10;
        // Everything derives from the index, so both builders get the same pile. Body 37 is in
        // column 7, row 3: a circle at x = -4.5 + 7 + 0.2 = 2.7, y = 1 + 2.7 = 3.7, turned 1369 %
        // 90 = 19 degrees, with mass 0.75.
        out.push_back(
            {static_cast<Kind>(i % 3),
             b2Vec2(-4.5f + static_cast<float>(col) * 1.0f + (row % 2) * 0.2f, 1.0f + static_cast<float>(row) * 0.9f),
             static_cast<float>((i * 37) % 90), 0.5f + static_cast<float>(i % 4) * 0.25f});
    }
    return out;
}
// Consecutive bodies hinged together: (i - 1, i).
constexpr int kHinged[] = {12, 35, 58, 81, 94};
// Half extents, as Box2D's SetAsBox takes them; the engine's collider is given the doubled, full
// size.
const b2Vec2 kBoxHalf(0.35f, 0.25f);
constexpr float kRadius = 0.3f;
const b2Vec2 kTriangle[3] = {{-0.35f, -0.3f}, {0.35f, -0.3f}, {0.0f, 0.35f}};

// ---- through the engine ----

Scene& buildEnginePile(bool allowSleep) {
    Log::setQuiet(true);
    // The benchmark library may call a benchmark function several times, so each build starts from
    // a fresh scene and clock.
    SceneManager::reset();
    Time::reset();
    Physics2D::setGravity({0, kGravity});
    Scene& s = SceneManager::active();
    Physics2D::of(s).world().SetAllowSleeping(allowSleep);
    auto staticBox = [&s](Vec2 pos, Vec2 size) {
        GameObject& o = s.createObject("Static");
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider2D>(size);
    };
    // Sizes here are full widths: the ground's top lies at y = 0 and the walls' inner faces at x =
    // -6.5 and 6.5, which encloses the columns from -4.5 to 4.7.
    staticBox({0, -0.5f}, {30, 1});
    staticBox({-7, 5}, {1, 12});
    staticBox({7, 5}, {1, 12});
    // Filled in layout order, so an index from kHinged picks the same body here as in the raw
    // pile.
    std::vector<Rigidbody2D*> bodies;
    for (const Slot& slot : pileLayout()) {
        GameObject& o = s.createObject("Body");
        o.transform().setPosition(Vec2{slot.position.x, slot.position.y});
        o.transform().setRotation(slot.angle);
        auto& rb = o.addComponent<Rigidbody2D>();
        switch (slot.kind) {
            case Kind::Box:
                o.addComponent<BoxCollider2D>(Vec2{kBoxHalf.x * 2, kBoxHalf.y * 2});
                break;
            case Kind::Circle:
                o.addComponent<CircleCollider2D>(kRadius);
                break;
            case Kind::Triangle:
                o.addComponent<PolygonCollider2D>(std::vector<Vec2>{{kTriangle[0].x, kTriangle[0].y},
                                                                    {kTriangle[1].x, kTriangle[1].y},
                                                                    {kTriangle[2].x, kTriangle[2].y}});
                break;
        }
        rb.setMass(slot.mass);
        o.addComponent<ContactCounter>();
        bodies.push_back(&rb);
    }
    for (int i : kHinged) {
        auto& h = bodies[static_cast<std::size_t>(i)]->gameObject().addComponent<HingeJoint2D>();
        h.setConnectedBody(bodies[static_cast<std::size_t>(i - 1)]);
        // Halfway between the two centres, in this body's own space.
        b2Vec2 a = pileLayout()[static_cast<std::size_t>(i)].position;
        b2Vec2 b = pileLayout()[static_cast<std::size_t>(i - 1)].position;
        b2Vec2 mid = 0.5f * (a + b);
        // The body is already rotated, so the world midpoint has to go through its inverse
        // transform. Body 12 is turned 84 degrees and its midpoint with body 11 is (-2.8, 1.9);
        // subtracting the positions alone would put the hinge elsewhere.
        Vec3 local = bodies[static_cast<std::size_t>(i)]->transform().inverseTransformPoint(Vec3{mid.x, mid.y, 0});
        h.setAnchor({local.x, local.y});
    }
    return s;
}

void BM_EngineStep(benchmark::State& state) {
    Scene& s = buildEnginePile(state.range(0) != 0);
    Physics2D& physics = Physics2D::of(s);
    // Runs before the timed loop, so the fall and the first impacts stay out of the timing.
    for (int i = 0; i < kWarmupSteps; ++i) physics.physicsStep(s);
    for (auto _ : state) physics.physicsStep(s);
    // The counters have run since the pile was built, so this total includes the enter events of
    // the warm-up.
    int contacts = 0;
    for (ContactCounter* c : s.findObjectsOfType<ContactCounter>()) contacts += c->contacts;
    state.counters["contacts"] = contacts;
    state.counters["touching"] = physics.world().GetContactCount();
    SceneManager::reset();
}

// ---- bare Box2D ----

std::unique_ptr<b2World> buildRawPile(bool allowSleep) {
    auto world = std::make_unique<b2World>(b2Vec2(0, kGravity));
    world->SetAllowSleeping(allowSleep);
    auto staticBox = [&world](b2Vec2 pos, b2Vec2 half) {
        b2BodyDef def;
        def.position = pos;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        b2FixtureDef fd;
        fd.shape = &shape;
        // The engine pile sets neither friction nor angular damping and takes its components'
        // defaults; if those change, the values written out here must follow for the piles to stay
        // comparable.
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    };
    staticBox({0, -0.5f}, {15, 0.5f});
    staticBox({-7, 5}, {0.5f, 6});
    staticBox({7, 5}, {0.5f, 6});
    std::vector<b2Body*> bodies;
    for (const Slot& slot : pileLayout()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = slot.position;
        // Box2D wants radians: body 1's 37 degrees become about 0.646.
        def.angle = slot.angle * b2_pi / 180.0f;
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2FixtureDef fd;
        fd.density = 1.0f;
        fd.friction = 0.4f;
        // Declared outside the switch because fd.shape only points at the shape, which must live
        // until CreateFixture has cloned it.
        b2PolygonShape poly;
        b2CircleShape circle;
        switch (slot.kind) {
            case Kind::Box:
                poly.SetAsBox(kBoxHalf.x, kBoxHalf.y);
                fd.shape = &poly;
                break;
            case Kind::Circle:
                circle.m_radius = kRadius;
                fd.shape = &circle;
                break;
            case Kind::Triangle:
                poly.Set(kTriangle, 3);
                fd.shape = &poly;
                break;
        }
        body->CreateFixture(&fd);
        b2MassData md;
        body->GetMassData(&md);
        // Fixture creation computes mass from density, so the wanted mass is set afterwards. The
        // inertia is scaled first, while md.mass still holds the old value: box 0 has area 0.7 x
        // 0.5 = 0.35, so a mass of 0.5 scales it by about 1.43. The centre of mass stays as
        // computed, which matters for the off-centre triangle.
        md.I *= slot.mass / md.mass;
        md.mass = slot.mass;
        body->SetMassData(&md);
        bodies.push_back(body);
    }
    for (int i : kHinged) {
        b2Body* a = bodies[static_cast<std::size_t>(i)];
        b2Body* b = bodies[static_cast<std::size_t>(i - 1)];
        b2RevoluteJointDef jd;
        // Initialize takes a world-space anchor and derives both local anchors from the bodies'
        // current transforms, so the bodies must already be in place.
        jd.Initialize(a, b, 0.5f * (a->GetPosition() + b->GetPosition()));
        world->CreateJoint(&jd);
    }
    return world;
}

void BM_RawBox2DStep(benchmark::State& state) {
    auto world = buildRawPile(state.range(0) != 0);
    // A 0.02 s step with 8 velocity and 3 position iterations. The comparison holds only while the
    // engine's physicsStep uses the same settings.
    for (int i = 0; i < kWarmupSteps; ++i) world->Step(0.02f, 8, 3);
    for (auto _ : state) world->Step(0.02f, 8, 3);
    state.counters["touching"] = world->GetContactCount();
}

// Both piles stepped in turn, each step timed on its own, so drift in the machine's speed
// falls on both alike; reports the engine's cost over raw Box2D at the median and overall.
void BM_PairedStep(benchmark::State& state) {
    bool sleep = state.range(0) != 0;
    Scene& s = buildEnginePile(sleep);
    Physics2D& physics = Physics2D::of(s);
    auto world = buildRawPile(sleep);
    for (int i = 0; i < kWarmupSteps; ++i) {
        physics.physicsStep(s);
        world->Step(0.02f, 8, 3);
    }
    std::vector<double> engineNs, rawNs;
    // Returns the nanoseconds one call takes. The library's own time for an iteration covers both
    // steps together, so the counters rely on these separate samples.
    auto timed = [](auto&& step) {
        auto t0 = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        engineNs.push_back(timed([&] { physics.physicsStep(s); }));
        rawNs.push_back(timed([&] { world->Step(0.02f, 8, 3); }));
    }
    // Takes a copy, so sorting leaves the samples in step order. With an even count it picks the
    // upper middle value: index 1000 of 2000.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    double engineSum = 0, rawSum = 0;
    for (double t : engineNs) engineSum += t;
    for (double t : rawNs) rawSum += t;
    state.counters["engine_p50_ns"] = median(engineNs);
    state.counters["raw_p50_ns"] = median(rawNs);
    state.counters["ratio_p50"] = median(rawNs) > 0 ? median(engineNs) / median(rawNs) : 0;
    // A ratio of the totals, so rare slow steps weigh in here while the median hides them.
    state.counters["ratio_mean"] = rawSum > 0 ? engineSum / rawSum : 0;
    SceneManager::reset();
}

// ---- plain components ----

void BM_ComponentFrame(benchmark::State& state) {
    Log::setQuiet(true);
    SceneManager::reset();
    Time::reset();
    Scene& s = SceneManager::active();
    // Gives 600 tickers in all, three on each object.
    for (int i = 0; i < 200; ++i) {
        GameObject& o = s.createObject("Thing");
        o.addComponent<Ticker>();
        o.addComponent<Ticker>();
        o.addComponent<Ticker>();
    }
    GameLoop::frame(1.0f / 60.0f);  // start() runs once, outside the measurement
    for (auto _ : state) GameLoop::frame(1.0f / 60.0f);
    SceneManager::reset();
}

}  // namespace

BENCHMARK(BM_ComponentFrame);
BENCHMARK(BM_EngineStep)->Arg(0)->Arg(1);
BENCHMARK(BM_RawBox2DStep)->Arg(0)->Arg(1);
// The fixed count gives the medians 2000 samples a side, instead of a number the library picks
// from the running time.
BENCHMARK(BM_PairedStep)->Arg(0)->Arg(1)->Iterations(2000);

BENCHMARK_MAIN();
