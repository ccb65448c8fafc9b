// The stage camera: following and gliding back, the drag limits at each zoom, the pinch (and
// the wheel that makes one on the desktop), the pull's zoom floor, pausing, and the shake.
#include <algorithm>
#include <cmath>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/camera/CameraShake.h"
#include "game/manager/StageManager.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"
#include "tests/game/monkeys/SkillFixture.h"

namespace canopy::testing {
namespace {

using engine::Input;
using engine::SceneManager;
using engine::Vec2;
using State = CameraMove::CameraState;

class StageCameraTest : public SkillFixture {
protected:
    engine::Camera& cam() { return *engine::Camera::main(); }
    CameraMove& move() { return *cam().getComponent<CameraMove>(); }
    CameraPinchToZoom& zoom() { return *cam().getComponent<CameraPinchToZoom>(); }
    Vec2 camAt() { return cam().transform().position().xy(); }
    // Wheel notches at the window centre in one frame, then time for the zoom to settle.
    void wheel(int notches) {
        Vec2 centre{static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
        Input::beginFrame();
        Input::injectPointerMove(centre);
        Input::injectWheel(static_cast<float>(notches));
        engine::GameLoop::frame(1.0f / 60.0f);
        frames(60);
    }
};

TEST_F(StageCameraTest, FullyZoomedOutTheCameraCannotMove) {
    Monkey& m = load(MonkeyType::Baby);
    EXPECT_FLOAT_EQ(zoom().getSize(), zoom().maxZoom) << "a stage starts fully zoomed out";
    throwBy({-1.3f, -0.8f});
    EXPECT_EQ(move().getState(), State::FOLLOW_MONKEY);
    runUntil([&] { return m.getState() != Monkey::MonkeyState::THOW; }, 600);
    EXPECT_EQ(move().limits().bound, 0.0f);
    EXPECT_FLOAT_EQ(camAt().x, 0);
    EXPECT_FLOAT_EQ(camAt().y, 0);
}

TEST_F(StageCameraTest, ZoomedInItFollowsTheMonkeyAndGlidesBackWhenItLands) {
    Monkey& m = load(MonkeyType::Baby, "", 2);
    wheel(1);
    ASSERT_LT(zoom().getSize(), zoom().maxZoom - 0.6f) << "spreading the wheel pinch zooms in";
    ASSERT_GT(move().limits().bound, 1.0f);
    throwBy({-1.3f, -0.8f});
    ASSERT_EQ(move().getState(), State::FOLLOW_MONKEY);
    float lo = 1e9f, hi = -1e9f, worst = 0;
    int n = 0;
    runUntil(
        [&] {
            auto l = move().limits();
            float x = camAt().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            EXPECT_LE(std::fabs(x), l.bound + 1e-4f);
            if (++n > 20)
                worst = std::max(worst, std::fabs(x - std::clamp(m.transform().position().x, -l.bound, l.bound)));
            return m.getState() == Monkey::MonkeyState::COLL;
        },
        600);
    EXPECT_GT(hi - lo, 1.0f) << "the view travels with the monkey";
    EXPECT_LT(worst, 2.0f) << "and keeps close behind it";
    tap();  // a touch after the landing sends the camera home
    EXPECT_EQ(move().getState(), State::FOLLOW_TREE);
    ASSERT_TRUE(runUntil([&] { return move().getState() == State::NONE; }, 60)) << "free again 0.5 s later";
    float b = move().limits().bound;
    EXPECT_NEAR(camAt().x, std::max(-b, tree().transform().position().x), 0.15f) << "back at the launcher";
}

// A target the zoomed-in view crops is still on the stage: only leaving the whole stage's
// view collects a target.
TEST_F(StageCameraTest, ZoomingInCollectsNoTargetItCrops) {
    load(MonkeyType::Baby);
    wheel(3);
    auto* target = SceneManager::active().findObjectOfType<Target>();
    ASSERT_NE(target, nullptr);
    ASSERT_GT(cam().worldToViewportPoint(target->transform().position()).x, 1.0f) << "out of the zoomed view";
    frames(180);
    EXPECT_FALSE(target->getIsSendUp());
    EXPECT_EQ(StageManager::getInstance()->getState(), StageManager::StageState::PLAY);
}

// The tap that spends the skill belongs to the skill; the first tap after it does not release
// the camera, the second does.
TEST_F(StageCameraTest, TapsAfterTheSkillReleaseTheCameraFromTheSecondOn) {
    load(MonkeyType::Cercopithecus);
    wheel(3);
    throwBy({-1.3f, -0.8f});
    frames(6);
    tap();
    ASSERT_EQ(splits(), 2);
    EXPECT_EQ(move().getState(), State::FOLLOW_MONKEY);
    tap();
    EXPECT_EQ(move().getState(), State::FOLLOW_MONKEY);
    tap();
    EXPECT_EQ(move().getState(), State::FOLLOW_TREE);
}

TEST_F(StageCameraTest, PullingTheBandZoomsOutToMostOfTheStage) {
    load(MonkeyType::Baby);
    wheel(5);
    ASSERT_LT(zoom().getSize(), zoom().maxZoom * 0.85f);
    Vec2 rest = tree().restPoint().xy();
    pointerDown(rest);
    for (int i = 1; i <= 40; ++i)
        pointerMove(rest + Vec2{-0.02f * static_cast<float>(i), -0.01f * static_cast<float>(i)});
    EXPECT_GE(zoom().getSize(), zoom().maxZoom * 0.85f - 0.01f);
}

// Lifting one finger of a pinch freezes dragging with the other until every finger is up.
TEST_F(StageCameraTest, LiftingOneFingerOfAPinchBlocksDragging) {
    load(MonkeyType::Baby);
    wheel(5);
    auto step = [&](auto&& inject) {
        Input::beginFrame();
        inject();
        engine::GameLoop::frame(1.0f / 60.0f);
    };
    // Well right of the band, so no finger here pulls it.
    step([] { Input::injectFingerDown(1, {1000, 400}); });
    step([] { Input::injectFingerDown(2, {1100, 400}); });
    step([] { Input::injectFingerUp(2, {1100, 400}); });
    frames(5);
    EXPECT_EQ(move().getNonTouch(), CameraMove::NonTouch::Freeze);
    float x = camAt().x;
    for (int i = 1; i <= 20; ++i)
        step([&] { Input::injectFingerMove(1, {1000.0f - 10.0f * static_cast<float>(i), 400}); });
    EXPECT_NEAR(camAt().x, x, 0.1f) << "the drag does not move the view";
    step([] { Input::injectFingerUp(1, {800, 400}); });
    frames(2);
    // With every finger up a fresh one-finger drag moves the view.
    step([] { Input::injectFingerDown(3, {1000, 400}); });
    for (int i = 1; i <= 20; ++i)
        step([&] { Input::injectFingerMove(3, {1000.0f - 10.0f * static_cast<float>(i), 400}); });
    EXPECT_EQ(move().getState(), State::NONE) << "no monkey was thrown by the drags";
    EXPECT_GT(camAt().x, x + 0.2f) << "dragged left, the view moves right";
}

TEST_F(StageCameraTest, NothingMovesOrZoomsWhilePausedAndAShakeWaits) {
    load(MonkeyType::Baby);
    wheel(3);
    float size = zoom().getSize();
    engine::Time::setTimeScale(0);
    wheel(3);
    EXPECT_FLOAT_EQ(zoom().getSize(), size);
    engine::GameObject* rig = SceneManager::find("AllCamera");
    ASSERT_NE(rig, nullptr);
    auto* shake = rig->getComponent<CameraShake>();
    shake->Shake();
    frames(120);
    EXPECT_FLOAT_EQ(rig->transform().position().y, 0) << "a paused shake holds still";
    engine::Time::setTimeScale(0.87f);
    float lowest = 0;
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        lowest = std::min(lowest, rig->transform().position().y);
        moved = moved || rig->transform().position().x != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_GE(lowest, 0.0f) << "a rig resting at 0 only shakes upwards";
    frames(120);
    EXPECT_FLOAT_EQ(rig->transform().position().x, 0) << "back at its origin";
}

}  // namespace
}  // namespace canopy::testing
