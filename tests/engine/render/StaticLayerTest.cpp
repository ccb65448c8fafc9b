#include <gtest/gtest.h>

#include "engine/render/StaticLayer.h"

using namespace engine;

namespace {

const PixelBox kWindow{0, 0, 200, 100};

CommandInfo cmd(std::uint64_t hash, PixelBox box, bool fill = false) { return {hash, box, fill, {}}; }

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

TEST_F(StaticLayerTest, ABlockComingToRestOrLeavingRedrawsOnlyItsBox) {
    layer.plan({background, label}, kWindow);
    layer.plan({background, label}, kWindow);  // picture drawn whole
    CommandInfo block = cmd(7, {40.2f, 50.5f, 60.7f, 70.1f});
    StaticLayer::Plan arrives = layer.plan({background, block, label}, kWindow);
    EXPECT_TRUE(arrives.redraw.empty());  // new: drawn over the picture
    EXPECT_FALSE(arrives.inLayer[1]);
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
    // Back where the picture was just drawn again, it waits before it joins.
    for (int f = 0; f + 1 < StaticLayer::kJoinFrames; ++f)
        EXPECT_FALSE(layer.plan({background, block, label}, kWindow).inLayer[1]) << f;
    EXPECT_TRUE(layer.plan({background, block, label}, kWindow).inLayer[1]);
}

// Drawn into the picture and out again at every change, a blink would cost two redraws every
// ten frames; it tries again only after a quiet spell.
TEST_F(StaticLayerTest, SomethingThatChangesNowAndThenIsMostlyDrawnDirectly) {
    const int frames = 12 * StaticLayer::kJoinFrames;
    int redraws = 0, inside = 0;
    for (int f = 0; f < frames; ++f) {
        CommandInfo blink = cmd(f / 10 % 2 ? 20 : 21, {100, 40, 140, 80});  // changes every tenth frame
        StaticLayer::Plan p = layer.plan({background, blink, label}, kWindow);
        redraws += static_cast<int>(p.redraw.size());
        inside += p.inLayer[1];
    }
    EXPECT_LE(redraws, 2 * frames / StaticLayer::kJoinFrames + 2);
    EXPECT_LT(inside, frames / 3);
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

// Commands that join on top of all the picture shows (a pop-up's dimming over a world that
// stopped) are drawn onto it; only what joined beneath them needs its box drawn again.
TEST_F(StaticLayerTest, CommandsJoiningOnTopOfThePictureAreDrawnOntoIt) {
    CommandInfo block = cmd(7, {40, 50, 60, 70}), dim = cmd(30, kWindow, true);
    layer.plan({background, label}, kWindow);
    layer.plan({background, label}, kWindow);  // picture drawn whole
    layer.plan({background, block, label, dim}, kWindow);
    StaticLayer::Plan joins = layer.plan({background, block, label, dim}, kWindow);
    EXPECT_EQ(joins.inLayer, (std::vector<bool>{true, true, true, true}));
    ASSERT_EQ(joins.redraw.size(), 1u);
    EXPECT_EQ(joins.redraw[0].x0, 40);
    EXPECT_EQ(joins.redraw[0].x1, 60);
    EXPECT_EQ(joins.drawOnto, (std::vector<std::size_t>{3}));
    StaticLayer::Plan after = layer.plan({background, block, label, dim}, kWindow);
    EXPECT_TRUE(after.redraw.empty());
    EXPECT_TRUE(after.drawOnto.empty());
    // Leaving is no append: the picture under the dimming is drawn again whole.
    StaticLayer::Plan leaves = layer.plan({background, block, label}, kWindow);
    ASSERT_EQ(leaves.redraw.size(), 1u);
    EXPECT_TRUE(leaves.redraw[0].contains(kWindow));
    EXPECT_TRUE(leaves.drawOnto.empty());
}

// A round glow's quad, 80 px a side at (100, 0): only its middle 4 x 4 cells of 8 x 8 show.
PixelShape glowShape(Vec2 at = {100, 0}) {
    std::uint64_t middle = 0;
    for (int r = 2; r < 6; ++r)
        for (int c = 2; c < 6; ++c) middle |= std::uint64_t{1} << (r * PixelShape::kGrid + c);
    return PixelShape::ofQuad({at, {at.x + 80, at.y}, {at.x, at.y + 80}, {at.x + 80, at.y + 80}},
                              {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, middle);
}

TEST(PixelShapeTest, CommandsMeetOnlyWhereAShownCellLies) {
    const CommandInfo glow{1, {99, -1, 181, 81}, false, glowShape()};
    ASSERT_TRUE(glow.shape.known());
    // The shown cells cover pixels 120..160 a side, a pixel wider for rounding.
    struct Case {
        PixelBox box;
        bool meets;
    } cases[] = {
        {{165, 65, 200, 100}, false},  // under the glow's box corner only
        {{100, 0, 118, 100}, false},   // its empty left columns
        {{135, 35, 145, 45}, true},    // its middle
        {{160, 60, 170, 70}, true},    // within a pixel of a shown cell
        {{20, 20, 60, 60}, false},     // beside its box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.x0 << "," << c.box.y0);
        CommandInfo other = cmd(2, c.box);
        EXPECT_EQ(mayShareAPixel(glow, other), c.meets);
        EXPECT_EQ(mayShareAPixel(other, glow), c.meets);
        // Two shaped commands meet only where both show something.
        CommandInfo shaped{3, c.box, false, glowShape({c.box.x0 - 40, c.box.y0 - 40})};
        if (!c.meets) {
            EXPECT_FALSE(mayShareAPixel(glow, shaped));
        }
    }
}

TEST(PixelShapeTest, FollowsATurnedOrMirroredQuadAndOnlyAParallelogram) {
    // Turned a quarter: texture u runs up the window, v runs left. Only cell (row 0, column 0) shows.
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    PixelShape turned = PixelShape::ofQuad({{180, 100}, {180, 180}, {100, 100}, {100, 180}}, uvs, 1);
    ASSERT_TRUE(turned.known());
    const CommandInfo c{1, {99, 99, 181, 181}, false, turned};
    EXPECT_TRUE(mayShareAPixel(c, cmd(2, {172, 102, 178, 108})));
    EXPECT_FALSE(mayShareAPixel(c, cmd(2, {102, 102, 108, 108})));
    // Mirrored along u.
    PixelShape mirrored = PixelShape::ofQuad({{180, 100}, {100, 100}, {180, 180}, {100, 180}}, uvs, 1);
    EXPECT_TRUE(mayShareAPixel({1, {99, 99, 181, 181}, false, mirrored}, cmd(2, {172, 102, 178, 108})));
    // A corner off the parallelogram, or texture coordinates past the picture: no shape.
    EXPECT_FALSE(PixelShape::ofQuad({{100, 100}, {180, 100}, {100, 180}, {190, 185}}, uvs, 1).known());
    EXPECT_FALSE(
        PixelShape::ofQuad({{100, 100}, {180, 100}, {100, 180}, {180, 180}}, {{0, 0}, {2, 0}, {0, 1}, {2, 1}}, 1)
            .known());
    EXPECT_FALSE(PixelShape::ofQuad({{100, 100}, {180, 100}, {100, 180}, {180, 180}}, uvs, 0).known());
}

// A changing glow drawn before a block does not keep the block out of the layer when only its
// empty corner lies under the block.
TEST_F(StaticLayerTest, WhatLiesOnlyUnderTheEmptyPartOfAChangingPictureStaysInTheLayer) {
    CommandInfo cornerBlock = cmd(4, {165, 65, 200, 100}), middleBlock = cmd(5, {130, 30, 150, 50});
    for (int f = 0; f < 4; ++f) {
        CommandInfo glow{100u + static_cast<unsigned>(f), {99, -1, 181, 81}, false, glowShape()};  // breathing
        StaticLayer::Plan p = layer.plan({background, glow, cornerBlock, middleBlock}, kWindow);
        if (f == 0) continue;
        ASSERT_TRUE(p.useLayer);
        EXPECT_EQ(p.inLayer, (std::vector<bool>{true, false, true, false})) << f;
    }
}

// A world that stops (a pop-up holding game time at 0): what moved, and all that lay over it,
// joins the layer over more than half the window. It goes in a band a frame, and below the
// bands drawn so far it is drawn directly over the picture as it was; something leaving the
// layer meanwhile has it drawn anew whole.
TEST_F(StaticLayerTest, AWorldThatStopsJoinsBandByBand) {
    CommandInfo hills = cmd(40, {0, 30, 200, 100});
    auto moving = [&](int f) { return cmd(200 + f, {50.0f + f, 40, 70.0f + f, 60}); };
    for (int f = 0; f < 3; ++f) layer.plan({background, moving(f), hills, label}, kWindow);
    const std::vector<CommandInfo> stopped{background, moving(3), hills, label};
    layer.plan(stopped, kWindow);  // the first frame it stands still: drawn directly
    for (int band = 1; band <= StaticLayer::kJoinBands; ++band) {
        StaticLayer::Plan p = layer.plan(stopped, kWindow);
        ASSERT_TRUE(p.useLayer);
        EXPECT_EQ(p.inLayer, (std::vector<bool>{true, true, true, true}));
        const float done = 100.0f * band / StaticLayer::kJoinBands;
        ASSERT_EQ(p.redraw.size(), 1u) << band;
        EXPECT_EQ(p.redraw[0].y0, done - 25) << band;
        EXPECT_EQ(p.redraw[0].y1, done) << band;
        if (band < StaticLayer::kJoinBands) {
            EXPECT_EQ(p.joining, (std::vector<std::size_t>{1, 2})) << band;
            EXPECT_EQ(p.joiningBox.y0, done) << band;
            EXPECT_EQ(p.joiningBox.y1, 100) << band;
        } else {
            EXPECT_TRUE(p.joining.empty());
        }
    }
    StaticLayer::Plan after = layer.plan(stopped, kWindow);
    EXPECT_TRUE(after.redraw.empty());
    EXPECT_TRUE(after.joining.empty());

    // Moving for a while again, then stopping: the label leaves halfway through the bands.
    const int restart = 4 + StaticLayer::kJoinFrames;
    for (int f = 4; f < restart; ++f) layer.plan({background, moving(f), hills, label}, kWindow);
    const std::vector<CommandInfo> again{background, moving(restart), hills, label};
    layer.plan(again, kWindow);
    EXPECT_EQ(layer.plan(again, kWindow).joining.size(), 2u);
    StaticLayer::Plan leaves = layer.plan({background, moving(restart), hills}, kWindow);
    ASSERT_EQ(leaves.redraw.size(), 1u);
    EXPECT_TRUE(leaves.redraw[0].contains(kWindow));
    EXPECT_TRUE(leaves.joining.empty());
}

// A pop-up's dimming over a world where a small thing keeps moving (an idle animation): the
// small thing goes into the picture with its boxes drawn anew each frame, so the dimming over
// it joins on its second frame and is drawn onto the picture once. Drawn over the window
// where nothing stays the same above it, a moving thing stays out, and so does a large one.
TEST_F(StaticLayerTest, ASmallThingMovingUnderADimmingIsRedrawnInThePicture) {
    auto idle = [](int f) {
        return cmd(300 + f % 2, {60, static_cast<float>(40 + f % 2), 70, static_cast<float>(50 + f % 2)});
    };
    CommandInfo dim = cmd(30, kWindow, true);
    for (int f = 0; f < 3; ++f) layer.plan({background, idle(f), label}, kWindow);
    layer.plan({background, idle(3), label, dim}, kWindow);  // the dimming's first frame
    StaticLayer::Plan joins = layer.plan({background, idle(4), label, dim}, kWindow);
    EXPECT_EQ(joins.inLayer, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(joins.drawOnto, (std::vector<std::size_t>{3}));
    for (int f = 5; f < 8; ++f) {
        StaticLayer::Plan p = layer.plan({background, idle(f), label, dim}, kWindow);
        EXPECT_EQ(p.inLayer, (std::vector<bool>{true, true, true, true})) << f;
        PixelBox redrawn;
        for (const PixelBox& b : p.redraw) redrawn = redrawn.unite(b);
        EXPECT_TRUE(redrawn.contains({60, 40, 70, 51})) << f;  // where it was and is
        EXPECT_LE(redrawn.area(), 11 * 11) << f;
    }
    // Nothing that stays the same above it: drawn directly, like one too large to redraw.
    CommandInfo cloud = cmd(0, {0, 0, 150, 60});
    for (int f = 8; f < 12; ++f) {
        StaticLayer::Plan p = layer.plan({background, idle(f), label}, kWindow);
        EXPECT_FALSE(p.inLayer[1]) << f;
        cloud.hash = 400 + static_cast<std::uint64_t>(f);
        EXPECT_FALSE(layer.plan({background, cloud, label, dim}, kWindow).inLayer[1]) << f;
    }
}

// Only where something that had stayed changed does a command wait before it joins: after a
// scroll of the map, a still frame over it, pushed out of the picture while the map moved,
// goes back at once; so does what comes to rest where a churning bird is drawn anew in every
// frame, or where something else just joined.
TEST_F(StaticLayerTest, WhatOnlyMovedOrJoinedNearbyJoinsOnceItStays) {
    CommandInfo frameOver = cmd(50, kWindow);  // over everything, like a frame of vines
    for (int move = 0; move < 4; ++move) {
        CommandInfo map = cmd(60 + static_cast<std::uint64_t>(move), {0, 20, 200, 100});
        for (int f = 0; f < 8; ++f) {
            StaticLayer::Plan p = layer.plan({background, map, frameOver}, kWindow);
            if (move == 0) continue;
            if (f == 0) {
                EXPECT_FALSE(p.inLayer[2]) << move;  // the map moved under it
            } else {
                EXPECT_EQ(p.inLayer, (std::vector<bool>{true, true, true})) << move << " " << f;
            }
        }
    }

    StaticLayer other;
    auto bird = [](int f) {
        return cmd(700 + static_cast<std::uint64_t>(f % 2), {60, 40.0f + f % 2, 70, 50.0f + f % 2});
    };
    CommandInfo above = cmd(3, {55, 35, 80, 60}), first = cmd(80, {100, 40, 130, 70});
    for (int f = 0; f < 4; ++f) other.plan({background, bird(f), above, label}, kWindow);
    CommandInfo nearBird = cmd(81, {50, 30, 90, 70});  // comes to rest over the bird's box
    other.plan({background, bird(4), above, nearBird, first, label}, kWindow);
    StaticLayer::Plan joins = other.plan({background, bird(5), above, nearBird, first, label}, kWindow);
    EXPECT_TRUE(joins.inLayer[3]);
    EXPECT_TRUE(joins.inLayer[4]);
    // Where `first` just joined, a second block joins as soon as it stays.
    CommandInfo second = cmd(82, {105, 45, 125, 65});
    other.plan({background, bird(6), above, nearBird, first, second, label}, kWindow);
    EXPECT_TRUE(other.plan({background, bird(7), above, nearBird, first, second, label}, kWindow).inLayer[5]);
}

}  // namespace
