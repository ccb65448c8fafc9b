// One headless game frame of the heaviest shipped stage (every component, contacts and
// sequences, one physics step) against raw Box2D stepping of a copy of the same world.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "HeaviestStage.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/manager/GameManager.h"
#include "game/manager/StageManager.h"
#include "game/objects/ShootingTree.h"
#include "game/scenes/StageScene.h"

namespace {

namespace fs = std::filesystem;

void startStage(int stage) {
    engine::SceneManager::reset();
    engine::Time::reset();
    engine::Log::setQuiet(true);
    engine::DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
    engine::DataPaths::setDataDir(fs::temp_directory_path() / "canopy-bench-data");
    engine::SettingsStore::reload();
    canopy::registerStageScene();
    canopy::GameManager::getInstance();
    canopy::GameManager::nowStageNumber = stage;
    engine::SceneManager::loadNow("StageScene");
    // Past the start: blocks and targets awake, the first monkey in the band.
    for (int i = 0; i < 90; ++i) {
        engine::Input::beginFrame();
        engine::GameLoop::frame(1.0f / 60.0f);
    }
    // Throw the first monkey hard into the stage, as a player would, so the measured frames
    // carry a structure in motion rather than a world asleep.
    auto* tree = engine::SceneManager::active().findObjectOfType<canopy::ShootingTree>();
    engine::Camera* cam = engine::Camera::main();
    if (tree && cam) {
        engine::Vec2 rest = tree->restPoint().xy();
        auto screen = [&](engine::Vec2 w) {
            engine::Vec3 p = cam->worldToScreenPoint({w.x, w.y, 0});
            return engine::Vec2{p.x, p.y};
        };
        engine::Vec2 pull{-1.75f, -0.45f};
        for (int i = 0; i <= 8; ++i) {
            engine::Input::beginFrame();
            if (i == 0)
                engine::Input::injectPointerDown(screen(rest));
            else if (i < 8)
                engine::Input::injectPointerMove(screen(rest + pull * (static_cast<float>(i) / 7.0f)));
            else
                engine::Input::injectPointerUp(screen(rest + pull));
            engine::GameLoop::frame(1.0f / 60.0f);
        }
        for (int i = 0; i < 45; ++i) {
            engine::Input::beginFrame();
            engine::GameLoop::frame(1.0f / 60.0f);
        }
    }
    // Exactly one 0.02 s physics step per 1/60 s frame.
    engine::Time::setTimeScale(1.2f);
}

b2World* cloneWorld(b2World& src) {
    auto* dst = new b2World(src.GetGravity());
    std::map<const b2Body*, b2Body*> map;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* c = dst->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        b2MassData m;
        b->GetMassData(&m);
        if (d.type == b2_dynamicBody) c->SetMassData(&m);
        map[b] = c;
    }
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) continue;
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef jd;
        jd.bodyA = map[r->GetBodyA()];
        jd.bodyB = map[r->GetBodyB()];
        jd.localAnchorA = r->GetLocalAnchorA();
        jd.localAnchorB = r->GetLocalAnchorB();
        jd.referenceAngle = r->GetReferenceAngle();
        jd.collideConnected = r->GetCollideConnected();
        dst->CreateJoint(&jd);
    }
    return dst;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_StageFrame(benchmark::State& state) {
    startStage(canopy::bench::heaviestStage());
    engine::Physics2D& physics = engine::Physics2D::of(engine::SceneManager::active());
    std::vector<double> frame, step;
    for (auto _ : state) {
        double before = physics.worldStepSeconds();
        auto t0 = std::chrono::steady_clock::now();
        engine::Input::beginFrame();
        engine::GameLoop::frame(1.0f / 60.0f);
        frame.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        step.push_back((physics.worldStepSeconds() - before) * 1e6);
    }
    // The raw Box2D cost of the same bodies is the time of Box2D's Step inside each frame.
    double frameSum = 0, stepSum = 0;
    for (double f : frame) frameSum += f;
    for (double s : step) stepSum += s;
    std::vector<double> f2 = frame, s2 = step;
    reportPercentiles(state, f2);
    std::sort(s2.begin(), s2.end());
    state.counters["raw_p50_us"] = s2[s2.size() / 2];
    state.counters["raw_p99_us"] = s2[std::min(s2.size() - 1, s2.size() * 99 / 100)];
    state.counters["ratio_mean"] = stepSum > 0 ? frameSum / stepSum : 0;
    state.counters["ratio_p50"] = s2[s2.size() / 2] > 0 ? state.counters["p50_us"] / s2[s2.size() / 2] : 0;
    state.counters["ratio_p99"] =
        state.counters["raw_p99_us"] > 0 ? state.counters["p99_us"] / state.counters["raw_p99_us"] : 0;
    state.counters["bodies"] = physics.world().GetBodyCount();
}

// Box2D alone, stepping a copy of the stage's world taken at the same moment.
void BM_RawBox2DStep(benchmark::State& state) {
    startStage(canopy::bench::heaviestStage());
    b2World* raw = cloneWorld(engine::Physics2D::of(engine::SceneManager::active()).world());
    std::vector<double> micros;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        raw->Step(0.02f, 8, 3);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, micros);
    state.counters["bodies"] = raw->GetBodyCount();
    delete raw;
}

// The same number of frames and steps from the same start, so both see the stage settle alike.
// The window is the 1.5 s after the first 0.75 s of the throw, while the structure is still in
// motion: within about two seconds of the impact everything sleeps, Box2D's step then costs
// next to nothing and a ratio against it says nothing.
constexpr int kMeasuredFrames = 90;
BENCHMARK(BM_StageFrame)->Iterations(kMeasuredFrames)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawBox2DStep)->Iterations(kMeasuredFrames)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
