#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Waiter : Component {
    bool gameDone = false, realDone = false;
    Sequence game() {
        co_await waitSeconds(1.0);
        gameDone = true;
    }
    Sequence real() {
        co_await waitRealtime(1.0);
        realDone = true;
    }
};
}  // namespace

TEST(Sequence, GameTimeWaitFreezesAtTimeScaleZero) {
    SceneManager::reset();
    Time::reset();
    auto& o = SceneManager::active().createObject("w");
    auto& w = o.addComponent<Waiter>();
    w.startSequence(w.game());
    w.startSequence(w.real());
    Time::setTimeScale(0);
    for (int i = 0; i < 120; ++i) GameLoop::frame(1.0f / 60);
    EXPECT_FALSE(w.gameDone);
    EXPECT_TRUE(w.realDone);
    Time::setTimeScale(1);
    for (int i = 0; i < 61; ++i) GameLoop::frame(1.0f / 60);
    EXPECT_TRUE(w.gameDone);
    SceneManager::reset();
}
