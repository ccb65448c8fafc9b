/*
 * Runs coroutine sequences in steps of 1/60 s and checks when their waits end: in scaled time,
 * real time, physics steps, after a nested sequence, or through the end of their object. Waiter
 * holds the coroutines and notes their progress in fields that the tests read between frames. The
 * time scale is shared by the whole process, so the fixture resets the clock after a test as well
 * as before.
 */
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The flags are set after a co_await, so a flag that is still false means the sequence is still
// waiting or was stopped.
struct Waiter : Component {
    bool gameDone = false, realDone = false;
    int physicsSteps = 0;
    double finishedAt = -1;
    Sequence game(double s) {
        co_await waitSeconds(s);
        gameDone = true;
        finishedAt = Time::time();
    }
    Sequence real(double s) {
        co_await waitRealtime(s);
        realDone = true;
    }
    Sequence countSteps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextPhysicsStep();
            physicsSteps++;
        }
    }
    Sequence child(bool* flag) {
        co_await waitSeconds(0.5);
        *flag = true;
    }
    Sequence parent(bool* childFlag, bool* parentFlag) {
        // Awaiting another sequence holds this one until that one ends, so the parent's flag
        // cannot be set before the child's.
        co_await child(childFlag);
        *parentFlag = true;
    }
    Sequence destroySelf() {
        co_await nextFrame();
        // Destruction waits for the end of the frame, so the sequence still reaches the next
        // co_await. The object is gone before that wait ends, and the failure line must not be
        // reached.
        gameObject().scene().destroy(gameObject());
        co_await nextFrame();
        ADD_FAILURE() << "a destroyed object's sequence went on";
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        Time::reset();
    }
    void TearDown() override {
        SceneManager::reset();
        Time::reset();
    }
    Waiter& make() { return SceneManager::active().createObject("w").addComponent<Waiter>(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) GameLoop::frame(kFrame);
    }
};

TEST_F(SequenceTest, GameTimeWaitFreezesAtTimeScaleZeroWhileRealtimeRuns) {
    Waiter& w = make();
    w.startSequence(w.game(1.0));
    w.startSequence(w.real(1.0));
    Time::setTimeScale(0);
    // 120 frames are 2 s of real time, twice the wait, while game time stands still.
    frames(120);
    EXPECT_FALSE(w.gameDone);
    EXPECT_TRUE(w.realDone);
    Time::setTimeScale(1);
    // 59 frames are about 0.983 s, just short of the wait. Two more pass 1 s and leave a frame for
    // rounding.
    frames(59);
    EXPECT_FALSE(w.gameDone);
    frames(2);
    EXPECT_TRUE(w.gameDone);
}

TEST_F(SequenceTest, GameTimeWaitScalesWithTimeScale) {
    struct Case {
        float scale;
        int minFrames, maxFrames;
    };
    // 1 s of game time at scale s takes 60 / s frames of 1/60 s.
    for (Case c : {Case{1.0f, 60, 61}, Case{0.87f, 68, 70}, Case{0.5f, 120, 121}}) {
        // Gives each case a fresh scene and clock, since the fixture itself runs this only once
        // per test.
        SetUp();
        Waiter& w = make();
        Time::setTimeScale(c.scale);
        w.startSequence(w.game(1.0));
        int n = 0;
        // The limit keeps a wait that never ends from hanging the test. At scale 0.87 about 69
        // frames are needed.
        while (!w.gameDone && n < 1000) {
            GameLoop::frame(kFrame);
            n++;
        }
        EXPECT_GE(n, c.minFrames) << "scale " << c.scale;
        EXPECT_LE(n, c.maxFrames) << "scale " << c.scale;
    }
}

TEST_F(SequenceTest, PhysicsStepWaitsFollowTheFixedStep) {
    Waiter& w = make();
    Time::setTimeScale(1);
    // Asks for more steps than the test can produce, so the count is limited by the physics clock
    // and not by the loop.
    w.startSequence(w.countSteps(100));
    frames(60);  // 1 s of game time = 50 steps of 0.02 s
    EXPECT_EQ(w.physicsSteps, 50);
    Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(w.physicsSteps, 50);
}

TEST_F(SequenceTest, NestedSequenceResumesParentWhenChildEnds) {
    Waiter& w = make();
    bool childDone = false, parentDone = false;
    w.startSequence(w.parent(&childDone, &parentDone));
    // 29 frames are about 0.483 s, before the child's 0.5 s wait is over. 31 frames are about
    // 0.517 s.
    frames(29);
    EXPECT_FALSE(childDone);
    frames(2);
    EXPECT_TRUE(childDone);
    EXPECT_TRUE(parentDone);
}

TEST_F(SequenceTest, DeactivationAndDestructionStopSequences) {
    Waiter& a = make();
    auto doneA = a.startSequence(a.game(0.5));
    a.gameObject().setActive(false);
    // The returned handle reads true once the sequence has ended, and switching the object off
    // ends it at once.
    EXPECT_TRUE(*doneA);
    a.gameObject().setActive(true);
    // 40 frames are about 0.67 s, longer than the wait, so a sequence revived by switching the
    // object on again would have finished.
    frames(40);
    EXPECT_FALSE(a.gameDone);

    Waiter& b = make();
    Ref<GameObject> obj(b.gameObject());
    b.startSequence(b.destroySelf());
    frames(3);
    EXPECT_FALSE(obj);
    EXPECT_EQ(SceneManager::active().sequences().count(), 0u);
}

}  // namespace
