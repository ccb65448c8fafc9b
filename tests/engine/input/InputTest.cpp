/*
 * Drives the static Input state with injected pointer, finger and wheel calls and with raw SDL
 * events, then reads back touches, buttons and the back key. Input::beginFrame() acts as the
 * clock: it ages touch phases, drops finished touches and clears one-frame flags, so a test calls
 * it before injecting what belongs to a new frame. The state is shared by the whole process, which
 * is why the fixture resets it on both sides of a test and sets the screen size that SDL's
 * normalised finger coordinates are scaled by.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Screen::setSize(1280, 720);
    }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, MouseTouchRollsOverFramePhases) {
    Input::beginFrame();
    Input::injectPointerDown({100, 200});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));

    // With no event in the new frame, the touch ages from Began to Stationary while the button
    // stays held.
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::getMouseButtonDown(0)) << "down lasts one frame";
    EXPECT_TRUE(Input::getMouseButton(0));

    Input::beginFrame();
    Input::injectPointerMove({130, 160});
    Touch moved = Input::getTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, (Vec2{130, 160}));
    // Delta is new minus last position: (130 - 100, 160 - 200) = (30, -40).
    EXPECT_EQ(moved.deltaPosition, (Vec2{30, -40}));

    // A frame without movement must zero the delta, or a resting finger would go on dragging.
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{0, 0}));

    Input::beginFrame();
    Input::injectPointerUp({130, 160});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));

    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone the frame after";
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

// Press and release arrive in the same frame. The touch shows Began for that frame and holds Ended
// back to the next, so code that watches phases misses neither; both button flags fire at once.
TEST_F(InputTest, TapWithinOneFrameIsSeenBeganThenEnded) {
    Input::beginFrame();
    Input::injectPointerDown({10, 10});
    Input::injectPointerUp({12, 10});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // The held-back Ended touch carries the release position, not the press position.
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{12, 10}));
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstTouch) {
    Input::beginFrame();
    Input::injectFingerDown(501, {100, 100});
    Input::injectFingerDown(777, {300, 100});
    ASSERT_EQ(Input::touchCount(), 2);
    // Reported ids are small numbers handed out from 0, not SDL's own 501 and 777.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    // The switch takes effect on touches already down: the count falls from 2 to 1 without a new
    // frame or event.
    Input::setMultiTouchEnabled(false);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{100, 100}));
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began) << "out of range gives a default touch";
    EXPECT_EQ(Input::getTouch(1).position, (Vec2{0, 0}));
}

// Fingers 1 and 2 get ids 0 and 1. Lifting finger 1 frees id 0 once its Ended frame has passed,
// and finger 3 takes it. Touches stay in order of arrival, so index 0 now holds id 1: an index is
// not an id.
TEST_F(InputTest, FreedFingerIdIsReusedByTheNextTouch) {
    Input::beginFrame();
    Input::injectFingerDown(1, {0, 0});
    Input::injectFingerDown(2, {5, 5});
    Input::beginFrame();
    Input::injectFingerUp(1, {0, 0});
    Input::beginFrame();
    Input::injectFingerDown(3, {9, 9});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).position, (Vec2{9, 9}));
}

TEST_F(InputTest, SdlEventsMapToPixelsWithOriginBottomLeft) {
    Input::beginFrame();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    Input::handleEvent(e);
    ASSERT_EQ(Input::touchCount(), 1);
    // x = 0.25 * 1280 = 320. SDL measures y from the top, so it is flipped: (1 - 0.25) * 720 =
    // 540.
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.x, 320);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 540);

    e.type = SDL_FINGERMOTION;
    e.tfinger.x = 0.5f;
    Input::handleEvent(e);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.x, 640);

    SDL_Event fake{};  // touches synthesised from the mouse are not counted twice
    fake.type = SDL_FINGERDOWN;
    fake.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Input::handleEvent(fake);
    EXPECT_EQ(Input::touchCount(), 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    Input::handleEvent(key);
    EXPECT_TRUE(Input::backKeyDown());
    // The flag lasts one frame; it has to be cleared here so that the Escape check below proves
    // something by itself.
    Input::beginFrame();
    EXPECT_FALSE(Input::backKeyDown());
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Input::handleEvent(key);
    EXPECT_TRUE(Input::backKeyDown());
    Input::beginFrame();
    key.key.keysym.scancode = SDL_SCANCODE_A;
    Input::handleEvent(key);
    EXPECT_FALSE(Input::backKeyDown());
}

// Distance between the two pinch touches. The count is checked first because an index out of range
// gives a default touch at the origin, which would make the distance meaningless.
float spread() {
    EXPECT_EQ(Input::touchCount(), 2);
    return Vec2::distance(Input::getTouch(0).position, Input::getTouch(1).position);
}

TEST_F(InputTest, WheelDrivesATwoTouchPinchAroundTheCursor) {
    Input::beginFrame();
    Input::injectPointerMove({600, 300});
    Input::injectWheel(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    Vec2 mid = (Input::getTouch(0).position + Input::getTouch(1).position) * 0.5f;
    EXPECT_EQ(mid, (Vec2{600, 300}));
    float first = spread();

    Input::beginFrame();
    Input::injectWheel(2);
    EXPECT_GT(spread(), first) << "wheel away from the user pinches apart";
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // Position minus delta is where each touch was last frame, which is how a pinch gesture works
    // out its change in scale.
    float previous = Vec2::distance(Input::getTouch(0).position - Input::getTouch(0).deltaPosition,
                                    Input::getTouch(1).position - Input::getTouch(1).deltaPosition);
    EXPECT_FLOAT_EQ(previous, first) << "deltas lead back to last frame's spread";

    Input::beginFrame();
    // Read before the wheel turns back: the spread carries over from the last frame, and the next
    // check is relative to it.
    float wide = spread();
    Input::injectWheel(-3);
    EXPECT_LT(spread(), wide);

    // No wheel input arrives in these frames. The last beginFrame() of the loop turns both touches
    // to Ended, and one more removes them.
    for (int i = 0; i < Input::kWheelPinchIdleFrames; ++i) Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended) << "the wheel pinch ends when the wheel rests";
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WithOneFingerTheWheelOnlyScrolls) {
    // A menu with multi-touch off reads the wheel itself; no pinch touch may press its buttons.
    Input::setMultiTouchEnabled(false);
    Input::beginFrame();
    Input::injectPointerMove({600, 300});
    Input::injectWheel(1);
    // The secondary button can start a pinch as well, so it is tried here along with the wheel.
    Input::injectSecondaryDown({600, 300});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1);
    Input::setMultiTouchEnabled(true);
}

TEST_F(InputTest, RightDragSpreadsThePinchAndReleaseEndsIt) {
    Input::beginFrame();
    Input::injectSecondaryDown({400, 400});
    float start = spread();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    Input::beginFrame();
    Input::injectSecondaryMove({400, 450});
    EXPECT_GT(spread(), start);
    Input::beginFrame();
    // y = 300 lies 100 below the press point, so the spread must fall under its starting size, not
    // merely under that of the last frame.
    Input::injectSecondaryMove({400, 300});
    EXPECT_LT(spread(), start);
    Input::beginFrame();
    Input::injectSecondaryUp({400, 300});
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(1));
}

// A cancelled touch leaves the way an ended one does: it is reported for one frame and gone in the
// next.
TEST_F(InputTest, CancelReportsCanceledThenRemoves) {
    Input::beginFrame();
    Input::injectFingerDown(9, {1, 1});
    Input::beginFrame();
    Input::cancelAllTouches();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
