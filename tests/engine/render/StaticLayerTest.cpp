#include <gtest/gtest.h>

#include "engine/render/StaticLayer.h"

using namespace engine;

namespace {

const PixelBox kWindow{0, 0, 200, 100};

CommandInfo cmd(std::uint64_t hash, PixelBox box, bool fill = false) { return {hash, box, fill}; }

// A window-sized background, a block and a label: the layer holds what stayed the same.
struct StaticLayerTest : ::testing::Test {
    StaticLayer layer;
    CommandInfo background = cmd(1, kWindow);
    CommandInfo label = cmd(3, {150, 0, 200, 20});
};

TEST_F(StaticLayerTest, DrawsThePictureWholeOnceTheFrameRepeatsThenOnlyCopiesIt) {
    std::vector<CommandInfo> frame{background, cmd(2, {10, 10, 30, 30}), label};
    EXPECT_FALSE(layer.plan(frame, kWindow).useLayer);  // nothing was drawn before
    StaticLayer::Plan second = layer.plan(frame, kWindow);
    ASSERT_TRUE(second.useLayer);
    EXPECT_EQ(second.inLayer, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(second.redraw.size(), 1u);
    EXPECT_TRUE(second.redraw[0].contains(kWindow));
    StaticLayer::Plan third = layer.plan(frame, kWindow);
    EXPECT_TRUE(third.useLayer);
    EXPECT_TRUE(third.redraw.empty());
    layer.invalidate();
    EXPECT_EQ(layer.plan(frame, kWindow).redraw.size(), 1u);
}

// What a moving command passes over stays in the picture; what is drawn on top of it where
// it moves cannot, since the picture is copied before the moving command is drawn.
TEST_F(StaticLayerTest, StaticCommandsAboveAMovingOneThatOverlapsThemStayOut) {
    CommandInfo overMover = cmd(4, {20, 20, 60, 40}), elsewhere = label;
    for (int f = 0; f < 3; ++f) {
        CommandInfo mover = cmd(100 + f, {10.0f + f, 10, 40.0f + f, 30});
        StaticLayer::Plan p = layer.plan({background, mover, overMover, elsewhere}, kWindow);
        if (f == 0) continue;
        ASSERT_TRUE(p.useLayer);
        EXPECT_EQ(p.inLayer, (std::vector<bool>{true, false, false, true})) << f;
    }
}

TEST_F(StaticLayerTest, ABlockAtRestJoinsAfterAWhileAndLeavingRedrawsOnlyItsBox) {
    layer.plan({background, label}, kWindow);
    layer.plan({background, label}, kWindow);  // picture drawn whole
    CommandInfo block = cmd(7, {40.2f, 50.5f, 60.7f, 70.1f});
    // Drawn on top of the picture until it has kept still long enough.
    for (int f = 0; f < StaticLayer::kJoinFrames; ++f) {
        StaticLayer::Plan p = layer.plan({background, block, label}, kWindow);
        EXPECT_TRUE(p.redraw.empty()) << f;
        EXPECT_FALSE(p.inLayer[1]) << f;
    }
    StaticLayer::Plan joins = layer.plan({background, block, label}, kWindow);
    EXPECT_TRUE(joins.inLayer[1]);
    ASSERT_EQ(joins.redraw.size(), 1u);
    EXPECT_EQ(joins.redraw[0].x0, 40);  // out to whole pixels
    EXPECT_EQ(joins.redraw[0].y0, 50);
    EXPECT_EQ(joins.redraw[0].x1, 61);
    EXPECT_EQ(joins.redraw[0].y1, 71);
    StaticLayer::Plan leaves = layer.plan({background, label}, kWindow);
    ASSERT_EQ(leaves.redraw.size(), 1u);
    EXPECT_EQ(leaves.redraw[0].x1, 61);
}

TEST_F(StaticLayerTest, SomethingThatChangesNowAndThenNeverEntersThePicture) {
    int redraws = 0;
    for (int f = 0; f < 5 * StaticLayer::kJoinFrames; ++f) {
        CommandInfo blink = cmd(f / 10 % 2 ? 20 : 21, {100, 40, 140, 80});  // changes every tenth frame
        StaticLayer::Plan p = layer.plan({background, blink, label}, kWindow);
        // It was still in the first picture, drawn when nothing had moved yet.
        if (f >= 10) {
            EXPECT_FALSE(p.inLayer[1]) << f;
        }
        redraws += static_cast<int>(p.redraw.size());
    }
    EXPECT_EQ(redraws, 2);  // the first picture, then taking the blink out of it
}

TEST_F(StaticLayerTest, TheSameCommandsInAnotherOrderRedrawEverything) {
    CommandInfo a = cmd(5, {0, 0, 100, 100}), b = cmd(6, {50, 0, 150, 100});
    layer.plan({background, a, b}, kWindow);
    layer.plan({background, a, b}, kWindow);
    StaticLayer::Plan p = layer.plan({background, b, a}, kWindow);
    ASSERT_EQ(p.redraw.size(), 1u);
    EXPECT_TRUE(p.redraw[0].contains(kWindow));
}

TEST_F(StaticLayerTest, ASecondCopyOfAStaticCommandIsNew) {
    CommandInfo sprite = cmd(9, {0, 0, 100, 60});
    layer.plan({background, sprite}, kWindow);
    layer.plan({background, sprite}, kWindow);
    for (int f = 0; f < StaticLayer::kJoinFrames; ++f)
        EXPECT_EQ(layer.plan({background, sprite, sprite}, kWindow).inLayer, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(layer.plan({background, sprite, sprite}, kWindow).inLayer, (std::vector<bool>{true, true, true}));
}

TEST_F(StaticLayerTest, LessThanHalfAWindowOfPicturesIsNotWorthKeeping) {
    // Fills are cheap to draw: they do not make a picture worth a copy of the window.
    std::vector<CommandInfo> frame{cmd(8, kWindow, true), cmd(9, {0, 0, 100, 60})};
    layer.plan(frame, kWindow);
    StaticLayer::Plan p = layer.plan(frame, kWindow);
    EXPECT_FALSE(p.useLayer);
    EXPECT_EQ(p.inLayer, (std::vector<bool>{false, false}));
}

}  // namespace
