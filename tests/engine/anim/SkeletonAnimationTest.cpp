/*
 * Plays a small rig from the test data and checks track timing, queueing, looping, skins, poses
 * and the quads it draws. Two further tests parse rigs from inline JSON. In the fixture tests an
 * entry is started on a numbered track, time is moved with advance or whole frames, and the
 * resulting pose, picture or draw list is read back. The assets directory, the skeleton and sprite
 * caches, the scenes and the clock are shared by the whole process, so the fixture sets them up
 * for each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The rig in tests/fixtures/anim/Resources/Skeletons/tiny.json: body with an arm and a hat;
// "wave" loops the arm 0 -> 90 -> 0 degrees over 1 s, "jump" (0.5 s, no loop field) lifts the
// body and switches the hat picture at 0.25 s, "fade" takes the hat's alpha to 0 over 2 s.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can put the directory back for tests that run later in the same
        // process.
        savedAssets_ = DataPaths::assetsDir();
        DataPaths::setAssetsDir(std::filesystem::path(CANOPY_TEST_FIXTURES) / "anim");
        // The caches are emptied after the directory changes, so data loaded from another
        // directory cannot be served for the same name.
        SkeletonDataCache::clear();
        SpriteLibrary::clear();
        SceneManager::reset();
        Time::reset();
        Log::setQuiet(true);
        object_ = &SceneManager::active().createObject("rig");
        anim_ = &object_->addComponent<SkeletonAnimation>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use anim_
        // without checking that the rig loaded.
        ASSERT_TRUE(anim_->setSkeletonData("Skeletons/tiny"));
    }
    void TearDown() override {
        SceneManager::reset();
        SkeletonDataCache::clear();
        SpriteLibrary::clear();
        DataPaths::setAssetsDir(savedAssets_);
        Time::reset();
    }
    // Goes through the pointer without a check, which relies on the loaded rig having a part
    // called "arm".
    float armRot() const { return anim_->partPose("arm")->rot; }

    std::filesystem::path savedAssets_;
    // Both pointers refer to objects owned by the scene. They dangle once TearDown has reset it.
    GameObject* object_ = nullptr;
    SkeletonAnimation* anim_ = nullptr;
};

TEST_F(SkeletonTest, DataReadsDurationsLoopDefaultsAndHeldKeyFields) {
    EXPECT_FLOAT_EQ(anim_->animationDuration("wave"), 1.0f);
    EXPECT_FLOAT_EQ(anim_->animationDuration("jump"), 0.5f);
    // An unknown name gives a duration of zero and not an error.
    EXPECT_FLOAT_EQ(anim_->animationDuration("missing"), 0.0f);
    ASSERT_NE(anim_->findAnimation("wave"), nullptr);
    EXPECT_TRUE(anim_->findAnimation("wave")->loop);
    EXPECT_FALSE(anim_->findAnimation("jump")->loop) << "a missing loop field reads false";
    EXPECT_EQ(anim_->findAnimation("nope"), nullptr);

    // Keys given out of order are sorted; a field a key leaves out holds the previous value.
    anim_->setAnimation(0, "wave", true);
    // The arm reaches 90 degrees at 0.5 s, so at 0.25 s it is half way, at 45.
    anim_->advance(0.25f);
    EXPECT_NEAR(armRot(), 45.0f, 1e-4f);
    anim_->setAnimation(0, "jump", false);
    // Lands exactly on the end of "jump", where the pose has to show the last value of each body
    // field, whether keyed there or held from before.
    anim_->advance(0.5f);
    const PartPose* body = anim_->partPose("body");
    EXPECT_NEAR(body->x, 0.2f, 1e-5f);
    EXPECT_NEAR(body->y, 1.0f, 1e-5f);
    EXPECT_NEAR(body->sx, 2.0f, 1e-5f);
    EXPECT_NEAR(body->sy, 1.0f, 1e-5f);
}

// Each case breaks one rule: a parent has to be listed before its children, part names are unique,
// text is not converted to a number, and a keyed part needs at least one key. A refused rig gives
// a null result together with a message.
TEST(SkeletonDataTest, BrokenRigsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", "{parts"},
        {"parts not a list", R"({"parts": {}})"},
        {"parent defined later", R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})"},
        {"duplicate part", R"({"parts": [{"name": "a"}, {"name": "a"}]})"},
        {"text where a number belongs", R"({"parts": [{"name": "a", "x": "1"}]})"},
        {"key rotation not a number",
         R"({"parts": [{"name": "a"}], "animations": {"x": {"keys": {"a": [{"t": 0, "rot": "r"}]}}}})"},
        {"empty key list", R"({"parts": [{"name": "a"}], "animations": {"x": {"keys": {"a": []}}}})"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::parse(c.json, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(SkeletonDataTest, UnknownKeyedPartsAreDroppedAndDurationDefaultsToLastKey) {
    std::vector<std::string> warnings;
    // A key list for a part the rig lacks costs only that channel and one warning, while the rig
    // still loads. With no duration given, the last key at 0.7 s sets it. Passing null for the
    // error text is allowed.
    auto data = SkeletonData::parse(
        R"({"parts": [{"name": "a"}],
            "animations": {"x": {"keys": {"a": [{"t": 0.7, "rot": 3}], "ghost": [{"t": 0, "rot": 1}]}}}})",
        nullptr, &warnings);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->findAnimation("x"), nullptr);
    EXPECT_EQ(data->findAnimation("x")->channels.size(), 1u);
    EXPECT_FLOAT_EQ(data->findAnimation("x")->duration, 0.7f);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(data->hasSkin("default")) << "every rig has a default skin";
}

TEST_F(SkeletonTest, SetClearAndCurrentName) {
    EXPECT_EQ(anim_->currentAnimationName(0), "");
    auto entry = anim_->setAnimation(0, "wave", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName, "wave");
    EXPECT_EQ(anim_->currentAnimationName(0), "wave");
    EXPECT_EQ(anim_->currentAnimationName(1), "") << "tracks are independent";
    anim_->advance(0.3f);
    EXPECT_NEAR(anim_->trackTime(0), 0.3f, 1e-6f);

    // A failed call returns null and leaves the playing entry in place, so a wrong name does not
    // stop the track.
    EXPECT_EQ(anim_->setAnimation(0, "no_such", false), nullptr);
    EXPECT_EQ(anim_->currentAnimationName(0), "wave") << "an unknown name changes nothing";

    anim_->setAnimation(0, "jump", false);
    EXPECT_EQ(anim_->currentAnimationName(0), "jump");
    EXPECT_FLOAT_EQ(anim_->trackTime(0), 0.0f) << "a new entry starts from its beginning";
    // 2 s is far beyond the 0.5 s length. The entry reports that it is complete but keeps the
    // track until it is replaced or cleared.
    anim_->advance(2.0f);
    EXPECT_EQ(anim_->currentAnimationName(0), "jump") << "a finished non-looping animation stays current";
    EXPECT_TRUE(anim_->getCurrent(0)->isComplete());

    anim_->setAnimation(1, "fade", false);
    anim_->clearTrack(0);
    EXPECT_EQ(anim_->currentAnimationName(0), "");
    EXPECT_EQ(anim_->currentAnimationName(1), "fade");
    anim_->clearTracks();
    EXPECT_EQ(anim_->currentAnimationName(1), "");
}

TEST_F(SkeletonTest, QueuedEntryStartsWhenTheCurrentOneEnds) {
    struct Case {
        const char* first;
        bool firstLoops;
        float before;  // time played before queueing
        float delay;
        float switchAt;  // total time at which the queued entry starts
    };
    // The delay counts from the end of the first animation and not from the moment of queueing:
    // 0.5 + 0.2 = 0.7, although the entry was queued at 0.1. A loop started at 0 and queued upon
    // at 1.3 is in its second cycle, which ends at 2.0.
    const Case cases[] = {
        {"jump", false, 0.0f, 0.0f, 0.5f},  // at the end of a non-looping one
        {"jump", false, 0.1f, 0.2f, 0.7f},  // plus the delay
        {"wave", true, 0.0f, 0.0f, 1.0f},   // a looping one finishes its cycle
        {"wave", true, 1.3f, 0.0f, 2.0f},   // ... the cycle it is in
        {"jump", false, 0.9f, 0.0f, 0.9f},  // already finished: at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " queued at " + std::to_string(c.before));
        // The cases share one component, so entries left over from the previous case have to go
        // first.
        anim_->clearTracks();
        anim_->setAnimation(0, c.first, c.firstLoops);
        if (c.before > 0) anim_->advance(c.before);
        anim_->addAnimation(0, "fade", false, c.delay);
        EXPECT_EQ(anim_->currentAnimationName(0), c.first);
        // Aims 0.05 s before the switch. The 0.1 s step below then crosses it by 0.05 s, and that
        // remainder has to appear as the new entry's track time.
        anim_->advance(c.switchAt - c.before - 0.05f);
        EXPECT_EQ(anim_->currentAnimationName(0), c.first) << "not yet";
        anim_->advance(0.1f);
        EXPECT_EQ(anim_->currentAnimationName(0), "fade");
        EXPECT_NEAR(anim_->trackTime(0), 0.05f, 1e-4f) << "the overshoot carries over";
    }
}

TEST_F(SkeletonTest, QueueOnEmptyTrackWaitsForItsDelay) {
    anim_->addAnimation(0, "wave", true, 0.25f);
    // On an empty track the queued entry becomes current at once, and only its clock waits for the
    // delay.
    EXPECT_EQ(anim_->currentAnimationName(0), "wave");
    anim_->advance(0.2f);
    EXPECT_FLOAT_EQ(armRot(), 0.0f) << "not posed while the delay runs";
    // 0.2 + 0.3 - 0.25 leaves 0.25 s of playing time, where the arm is at 45 degrees.
    anim_->advance(0.3f);  // 0.25 s into the animation
    EXPECT_NEAR(armRot(), 45.0f, 1e-3f);
}

TEST_F(SkeletonTest, LoopFlagGivenWhenPlayingDecidesWrapping) {
    struct Case {
        const char* name;
        bool loop;
        float played;
        float animationTime;
    };
    // The flag passed to setAnimation overrides the rig's own loop field in both directions.
    // "jump" played as a loop wraps 0.6 to 0.6 - 0.5 = 0.1, and "wave" played once stops at its
    // length of 1.0.
    const Case cases[] = {
        {"wave", true, 0.25f, 0.25f}, {"wave", true, 1.25f, 0.25f}, {"wave", true, 2.5f, 0.5f},
        {"wave", false, 1.25f, 1.0f}, {"jump", true, 0.6f, 0.1f},   {"jump", false, 0.6f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.loop ? " looping " : " once ") + std::to_string(c.played));
        auto entry = anim_->setAnimation(0, c.name, c.loop);
        anim_->advance(c.played);
        EXPECT_NEAR(entry->animationTime(), c.animationTime, 1e-4f);
        EXPECT_NEAR(anim_->trackTime(0), c.played, 1e-4f) << "track time keeps counting";
    }
    anim_->setAnimation(0, "wave", true);
    // 1.75 wraps to 0.75, half way down from 90 back to 0.
    anim_->advance(1.75f);
    EXPECT_NEAR(armRot(), 45.0f, 1e-3f) << "the pose follows the wrapped time";
}

TEST_F(SkeletonTest, SkinsAndPictureKeysChooseAPartsPicture) {
    EXPECT_EQ(anim_->currentSkinName(), "default");
    EXPECT_EQ(anim_->partSpriteName("hat"), "Sprites/hat_plain");
    EXPECT_TRUE(anim_->setSkin("red"));
    EXPECT_EQ(anim_->currentSkinName(), "red");
    EXPECT_EQ(anim_->partSpriteName("hat"), "Sprites/hat_red");
    EXPECT_EQ(anim_->partSpriteName("body"), "Sprites/body") << "parts the skin leaves out keep their picture";
    // An unknown skin is refused and the current one stays in use.
    EXPECT_FALSE(anim_->setSkin("blue"));
    EXPECT_EQ(anim_->currentSkinName(), "red");

    anim_->setAnimation(0, "jump", false);
    anim_->advance(0.2f);
    EXPECT_EQ(anim_->partSpriteName("hat"), "Sprites/hat_red") << "before the switching key";
    // The time is now 0.3, past the key at 0.25 s. A picture named by a key wins over the one from
    // the skin.
    anim_->advance(0.1f);
    EXPECT_EQ(anim_->partSpriteName("hat"), "Sprites/hat_hit");
    anim_->clearTracks();
    // Clearing the tracks does not bring the picture back, this call does. It returns to the
    // picture of the skin in use, so the hat is red and not plain.
    anim_->setSlotsToSetupPose();
    EXPECT_EQ(anim_->partSpriteName("hat"), "Sprites/hat_red");
}

TEST_F(SkeletonTest, PosePersistsAfterClearUntilSetupReset) {
    anim_->setAnimation(0, "jump", false);
    // Beyond the end of "jump", so the body stays at its last key with y at 1.
    anim_->advance(0.6f);
    anim_->clearTracks();
    anim_->advance(0.1f);
    EXPECT_NEAR(anim_->partPose("body")->y, 1.0f, 1e-5f);
    anim_->setToSetupPose();
    EXPECT_FLOAT_EQ(anim_->partPose("body")->y, 0.0f);
    EXPECT_FLOAT_EQ(anim_->partPose("body")->sx, 1.0f);

    anim_->setAnimation(0, "fade", false);
    // Half of the 2 s fade, so alpha is half way from 1 to 0.
    anim_->advance(1.0f);
    EXPECT_NEAR(anim_->partPose("hat")->alpha, 0.5f, 1e-5f);
    // "wave" has no keys for the hat. Without a return to set-up the hat would stay half
    // transparent, as nothing else would write its alpha. No time has to pass for this.
    anim_->setAnimation(0, "wave", true);
    EXPECT_FLOAT_EQ(anim_->partPose("hat")->alpha, 1.0f) << "parts only the old animation keyed return to set-up";
}

// The pose is worked out when asked for; a rig nobody looked at for a while, through a queued
// switch of animations, must show what one posed every frame shows.
TEST_F(SkeletonTest, PoseReadLateMatchesPoseReadEveryFrame) {
    // Gets the same calls and the same time steps as the fixture's rig. The only difference is how
    // often its pose is read.
    auto& other = SceneManager::active().createObject("watched").addComponent<SkeletonAnimation>();
    ASSERT_TRUE(other.setSkeletonData("Skeletons/tiny"));
    for (SkeletonAnimation* a : {anim_, &other}) {
        a->setAnimation(0, "jump", false);
        a->addAnimation(0, "wave", true);
        a->setAnimation(1, "fade", false);
    }
    // Nine steps make 0.9 s. "jump" ends at 0.5 s, so the switch falls inside the unwatched
    // stretch and "wave" is 0.4 s in when the poses are compared.
    for (int i = 0; i < 9; ++i) {
        anim_->advance(0.1f);
        other.advance(0.1f);
        ASSERT_NE(other.partPose("arm"), nullptr);  // the watched rig is posed every frame
    }
    EXPECT_EQ(anim_->currentAnimationName(0), "wave");
    for (const char* part : {"body", "arm", "hat"}) {
        // The first read in this loop is the first time the fixture's rig is asked for a pose
        // since its animations were started.
        const PartPose& late = *anim_->partPose(part);
        const PartPose& every = *other.partPose(part);
        EXPECT_FLOAT_EQ(late.x, every.x) << part;
        EXPECT_FLOAT_EQ(late.y, every.y) << part;
        EXPECT_FLOAT_EQ(late.rot, every.rot) << part;
        EXPECT_FLOAT_EQ(late.sx, every.sx) << part;
        EXPECT_FLOAT_EQ(late.alpha, every.alpha) << part;
        EXPECT_EQ(anim_->partSpriteName(part), other.partSpriteName(part)) << part;
    }
}

TEST_F(SkeletonTest, UpdateUsesScaledTimeTimesTimeScale) {
    anim_->setAnimation(0, "wave", true);
    anim_->timeScale = 0.5f;
    Time::setTimeScale(2.0f);
    for (int i = 0; i < 6; ++i) GameLoop::frame(1.0f / 60);
    // Six frames of 1/60 s, times the global scale 2, times the component's own 0.5, make 0.1 s.
    EXPECT_NEAR(anim_->trackTime(0), 0.1f, 1e-4f);
    Time::setTimeScale(0.0f);
    GameLoop::frame(1.0f / 60);
    EXPECT_NEAR(anim_->trackTime(0), 0.1f, 1e-4f) << "frozen at time scale 0";
}

struct Box {
    float minX, minY, maxX, maxY;
};
Box bounds(const DrawItem& item) {
    // Starts inside out, so the first vertex replaces all four limits. An item without vertices
    // would come back in this inverted state.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vertex& v : item.vertices) {
        b.minX = std::min(b.minX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.maxX = std::max(b.maxX, v.position.x);
        b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

TEST_F(SkeletonTest, DrawsOneQuadPerPartInPartOrderThroughTheObjectTransform) {
    object_->transform().setPosition({10, 0, 0});
    object_->transform().setLocalScale({2, 2, 1});
    anim_->setSortingOrder(7);
    anim_->setAnimation(0, "wave", true);
    anim_->advance(0.5f);  // arm straight up

    DrawList list;
    anim_->collectWorld(list, RenderContext{});
    // Has to hold before the fixed indices below are used.
    ASSERT_EQ(list.world.size(), 3u);
    EXPECT_EQ(SpriteLibrary::nameOf(list.world[0].texture), "Sprites/arm");
    EXPECT_EQ(SpriteLibrary::nameOf(list.world[1].texture), "Sprites/body");
    EXPECT_EQ(SpriteLibrary::nameOf(list.world[2].texture), "Sprites/hat_plain");
    for (const DrawItem& item : list.world) {
        // The sorting order is set once on the component and has to reach each part's quad.
        EXPECT_EQ(item.order, 7);
        EXPECT_EQ(item.vertices.size(), 4u);
        EXPECT_EQ(item.indices.size(), 6u);
    }
    // The object's scale doubles the body's 1 by 1 quad, which is centred on the object at x = 10,
    // so it spans 9 to 11.
    Box body = bounds(list.world[1]);
    EXPECT_NEAR(body.minX, 9, 1e-4f);
    EXPECT_NEAR(body.maxX, 11, 1e-4f);
    EXPECT_NEAR(body.minY, -1, 1e-4f);
    EXPECT_NEAR(body.maxY, 1, 1e-4f);
    // Under the object's scale the pivot lands at 10 + 2 * 0.5 = 11 and the length becomes 0.8.
    // Turned upright, the arm rises from y = 0 to 0.8, and its 0.4 width lies evenly around x =
    // 11.
    Box arm = bounds(list.world[0]);  // pivot at (0.5, 0) of the body, 0.4 long, turned 90 degrees
    EXPECT_NEAR(arm.minX, 10.8f, 1e-4f);
    EXPECT_NEAR(arm.maxX, 11.2f, 1e-4f);
    EXPECT_NEAR(arm.minY, 0.0f, 1e-4f);
    EXPECT_NEAR(arm.maxY, 0.8f, 1e-4f);

    anim_->setMeshRendererEnabled(false);
    EXPECT_FALSE(anim_->meshRendererEnabled());
    // The list is appended to, so without clearing it the earlier quads would hide whether the
    // switched-off rig adds any.
    list.clear();
    anim_->collectWorld(list, RenderContext{});
    EXPECT_TRUE(list.world.empty());
}

}  // namespace
