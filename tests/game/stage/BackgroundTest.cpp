#include "StageFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/manager/GameData.h"
#include "game/manager/StageManager.h"
#include "game/objects/Background.h"

namespace canopy::testing {
namespace {

using engine::SceneManager;
using State = StageManager::StageState;

class BackgroundTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Stage 24 shows the night background: three firefly rigs and two clouds.
        loadStage(stageText({rec("BackgroundType", 0, 0, 0), basics(1), rec("TargetObject", 0, 3, -3.45f)}), 24);
        frames(2);
        bg = SceneManager::active().findObjectOfType<Background>();
        ASSERT_NE(bg, nullptr);
    }
    Background* bg = nullptr;
};

TEST_F(BackgroundTest, EveryOtherRigWaitsForItsFirstReplay) {
    ASSERT_EQ(bg->repeatAnimation.size(), 3u);
    // A time scale of 0 on the skeleton is what holds a waiting rig still. The timeScale stored
    // beside it in the entry is a separate value that keeps the normal pace.
    EXPECT_FLOAT_EQ(bg->repeatAnimation[0].anim->timeScale, 0);
    EXPECT_FLOAT_EQ(bg->repeatAnimation[1].anim->timeScale, 1);
    EXPECT_FLOAT_EQ(bg->repeatAnimation[2].anim->timeScale, 0);
    EXPECT_EQ(bg->repeatAnimation[0].animName, "drift");
    EXPECT_FLOAT_EQ(bg->repeatAnimation[0].timeScale, 1) << "the rig's own pace is what a replay restores";
}

TEST_F(BackgroundTest, ACloudWrapsToTheOtherSideAtHeightZero) {
    ASSERT_FALSE(bg->movingImages.empty());
    engine::Transform& cloud = bg->movingImages[0]->transform();
    const float w = GameData::StageW;
    // Placed 0.001 short of the edge, so that a single frame carries the cloud across it.
    cloud.setLocalPosition({w - 0.001f, 0, 0});
    bg->imageSpeeds[0] = 0.3f;
    frames(1);
    // One frame at 60 per second moves 0.3 / 60 = 0.005, which puts the cloud at w + 0.004. The
    // wrap negates that x, so the small overshoot is kept on the other side.
    EXPECT_NEAR(cloud.localPosition().x, -(w - 0.001f + 0.3f / 60), 1e-4);
    EXPECT_FLOAT_EQ(cloud.localPosition().y, 0);
    EXPECT_GE(bg->imageSpeeds[0], bg->minImageSpeed) << "a new pace once it is back";
    EXPECT_LE(bg->imageSpeeds[0], bg->maxImageSpeed);
    // The cloud's picture hangs below the mover at its own height.
    EXPECT_GT(cloud.child(0)->localPosition().y, 2);
}

TEST_F(BackgroundTest, RigsReplayOnlyDuringPlayAndDrawNewIntervalsWhenPlayResumes) {
    // The upper bound is left out of the draw, so 2 and 3 can give nothing but 2, and 5 and 6
    // further down nothing but 5. That makes a random interval exact enough to compare.
    bg->minRepeatTime = 2;
    bg->maxRepeatTime = 3;  // always 2 s
    EXPECT_FALSE(bg->isReplaying()) << "nothing is replayed before play starts";
    StageManager& stage = *StageManager::getInstance();
    stage.setState(State::PLAY);
    frames(1);
    ASSERT_TRUE(bg->isReplaying());
    EXPECT_FLOAT_EQ(bg->repeatAnimation[0].repeatTime, 2);
    engine::SkeletonAnimation& frozen = *bg->repeatAnimation[0].anim;
    // A 2 s interval takes 120 frames at 60 per second, so the limit of 200 leaves some slack.
    ASSERT_TRUE(runUntil([&] { return frozen.timeScale == 1; }, 200)) << "its first replay wakes it";
    EXPECT_LT(frozen.trackTime(0), 0.2f) << "and starts its animation from the beginning";

    // The turn fails: the replay sees it at its next check and stops.
    stage.setState(State::FAIL);
    // The state change alone does not end the replay, so the test waits for it to stop. Resuming
    // earlier could leave the old run going with its old intervals.
    ASSERT_TRUE(runUntil([&] { return !bg->isReplaying(); }, 90));
    bg->minRepeatTime = 5;
    bg->maxRepeatTime = 6;
    stage.setState(State::PLAY);  // a continue
    frames(1);
    EXPECT_TRUE(bg->isReplaying());
    EXPECT_FLOAT_EQ(bg->repeatAnimation[1].repeatTime, 5) << "drawn again when play resumes";
}

// Each layer follows the camera by its factor, to within a pixel, and stays on whole pixels
// of the screen where the camera is drawn (on whole pixels too), so that it moves as a kept
// picture of it can.
TEST_F(BackgroundTest, LayersFollowTheCameraByTheirFactorOnWholePixels) {
    engine::Camera& cam = *engine::Camera::main();
    const float unit = cam.mapping().unitsPerPixel();
    ASSERT_GT(unit, 0);
    std::vector<float> before;
    for (const auto& p : bg->parallaxLayers) before.push_back(p.layer->transform().position().x);
    const engine::Vec3 at = cam.transform().position();
    const float drawnBefore = engine::ViewMapping::onWholePixels(at.x, unit);
    for (float move : {4.0f, 0.3f * unit, -1.7f * unit}) {
        cam.transform().setPosition({at.x + move, at.y, at.z});
        frames(1);
        const float drawn = engine::ViewMapping::onWholePixels(at.x + move, unit) - drawnBefore;
        for (std::size_t i = 0; i < bg->parallaxLayers.size(); ++i) {
            const auto& p = bg->parallaxLayers[i];
            const float moved = p.layer->transform().position().x - before[i];
            EXPECT_NEAR(moved, move * p.factor, unit) << p.layer->name;
            const float onScreen = (moved - drawn) / unit;
            EXPECT_NEAR(onScreen, std::round(onScreen), 1e-2) << p.layer->name << " " << move;
        }
    }
}

}  // namespace
}  // namespace canopy::testing
