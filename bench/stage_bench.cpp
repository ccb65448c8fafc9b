// One headless game frame with a skill in play: a gorilla plunges onto a brick wall of 102
// wooden bricks and its blast throws the wall apart. Each frame (every component, contacts,
// sequences, one physics step) is timed against Box2D's own Step inside that same frame, so the
// baseline steps exactly the world the game steps, bodies it destroys included.
//
// The scene is played a dozen times from the start; the samples of the 1.5 s after the tap, while
// the wall flies apart, are pooled (about a thousand), so the 99th percentile is a real
// percentile and not the slowest frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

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
#include "game/stage/StageFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 12;
constexpr int kMeasuredFrames = 90;  // 1.5 s at one physics step a frame
constexpr float kFrame = 1.0f / 60.0f;

std::string record(const char* tag, int type, float x, float y) {
    std::ostringstream o;
    o << R"({"objectTag":")" << tag << R"(","objectType":)" << type << R"(,"posX":")" << x << R"(","posY":")" << y
      << R"(","dir":"0","name":null,"jointName":null,"sizeX":"1","sizeY":"1","freeze":0})";
    return o.str();
}

// A wall of wooden bricks (rows of nine and eight, staggered, each at its resting height), a
// gorilla on the band and a target out of the way.
std::string wallStage() {
    std::ostringstream s;
    s << "[" << record("GroundObject", 26, 0, -4.55f) << "," << record("ShootingTree", 0, -7, -3.8f);
    const float floorTop = -3.8f, rest = 0.015f, rowHeight = 0.25f + rest;
    for (int row = 0; row < 12; ++row) {
        int cols = row % 2 == 0 ? 9 : 8;
        float x0 = row % 2 == 0 ? 0.5f : 1.0f;
        for (int c = 0; c < cols; ++c)
            s << ","
              << record("WoodObject", 0, x0 + static_cast<float>(c),
                        floorTop + rest + 0.125f + rowHeight * static_cast<float>(row));
    }
    s << "," << record("Monkey", 7, -8, -3.3f) << "," << record("TargetObject", 0, -3, -3.435f) << "]";
    return s.str();
}

void frame() {
    engine::Input::beginFrame();
    engine::GameLoop::frame(kFrame);
}

engine::Vec2 screen(engine::Vec2 w) {
    engine::Vec3 p = engine::Camera::main()->worldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
}

// Loads the stage, throws the gorilla at the wall and taps to plunge it onto the wall's top.
void throwAndPlunge(const fs::path& stageFile) {
    engine::SceneManager::reset();
    engine::Time::reset();
    engine::Input::reset();
    canopy::registerStageScene();
    canopy::GameManager::getInstance();
    canopy::StageFile::setOverride(2, stageFile.string());
    canopy::GameManager::nowStageNumber = 2;
    engine::SceneManager::loadNow("StageScene");
    auto* stage = canopy::StageManager::getInstance();
    for (int i = 0; i < 300 && stage->getState() != canopy::StageManager::StageState::PLAY; ++i) frame();
    for (int i = 0; i < 10; ++i) frame();
    auto* tree = engine::SceneManager::active().findObjectOfType<canopy::ShootingTree>();
    engine::Vec2 rest = tree->restPoint().xy(), pull{-1.6f, -0.9f};
    for (int i = 0; i <= 8; ++i) {
        engine::Input::beginFrame();
        if (i == 0)
            engine::Input::injectPointerDown(screen(rest));
        else if (i < 8)
            engine::Input::injectPointerMove(screen(rest + pull * (static_cast<float>(i) / 7.0f)));
        else
            engine::Input::injectPointerUp(screen(rest + pull));
        engine::GameLoop::frame(kFrame);
    }
    double released = engine::Time::time();
    while (engine::Time::time() - released < 0.8) frame();
    for (int i = 0; i < 2; ++i) {
        engine::Input::beginFrame();
        if (i == 0)
            engine::Input::injectPointerDown(screen({0, 3}));
        else
            engine::Input::injectPointerUp(screen({0, 3}));
        engine::GameLoop::frame(kFrame);
    }
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_BlastFrame(benchmark::State& state) {
    engine::Log::setQuiet(true);
    engine::DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
    fs::path dir = fs::temp_directory_path() / "canopy-bench-blast";
    fs::create_directories(dir);
    engine::DataPaths::setDataDir(dir / "data");
    engine::SettingsStore::reload();
    fs::path stageFile = dir / "wall.json";
    std::ofstream(stageFile) << wallStage();

    std::vector<double> frameUs, stepUs;
    std::size_t bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        throwAndPlunge(stageFile);
        // Exactly one 0.02 s physics step per 1/60 s frame.
        engine::Time::setTimeScale(1.2f);
        engine::Physics2D& physics = engine::Physics2D::of(engine::SceneManager::active());
        bodies = std::max<std::size_t>(bodies, static_cast<std::size_t>(physics.world().GetBodyCount()));
        state.ResumeTiming();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            double before = physics.worldStepSeconds();
            auto t0 = std::chrono::steady_clock::now();
            frame();
            frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            stepUs.push_back((physics.worldStepSeconds() - before) * 1e6);
        }
    }
    double frameSum = 0, stepSum = 0;
    for (double f : frameUs) frameSum += f;
    for (double s : stepUs) stepSum += s;
    double f50 = percentile(frameUs, 0.5), f99 = percentile(frameUs, 0.99);
    double s50 = percentile(stepUs, 0.5), s99 = percentile(stepUs, 0.99);
    state.counters["samples"] = static_cast<double>(frameUs.size());
    state.counters["frame_p50_us"] = f50;
    state.counters["frame_p99_us"] = f99;
    state.counters["step_p50_us"] = s50;
    state.counters["step_p99_us"] = s99;
    state.counters["ratio_p50"] = s50 > 0 ? f50 / s50 : 0;
    state.counters["ratio_p99"] = s99 > 0 ? f99 / s99 : 0;
    state.counters["ratio_mean"] = stepSum > 0 ? frameSum / stepSum : 0;
    state.counters["bodies"] = static_cast<double>(bodies);
    engine::SceneManager::reset();
    canopy::StageFile::setOverride(0, "");
}

BENCHMARK(BM_BlastFrame)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
