#include <gtest/gtest.h>

#include <limits>

#include "engine/core/FrameStats.h"

namespace engine {
namespace {

TEST(FrameStats, NoFramesGivesZeroes) {
    FrameFigures f = FrameStats{}.figures();
    EXPECT_EQ(f.frames, 0u);
    EXPECT_EQ(f.p50, 0);
    EXPECT_EQ(f.p99, 0);
    EXPECT_EQ(f.max, 0);
    EXPECT_EQ(f.over16ms, 0u);
}

// 100 frames of 1..100 ms: nearest-rank p50 is the 50th, p99 the 99th; the slowest frames lie
// beyond the fine bins and are still counted exactly.
TEST(FrameStats, NearestRankPercentilesAcrossFineAndLongFrames) {
    FrameStats s;
    for (int ms = 100; ms >= 1; --ms) s.add(ms + 0.004);
    s.add(250);  // 101 frames now: p99 is the 100th
    FrameFigures f = s.figures();
    EXPECT_EQ(f.frames, 101u);
    EXPECT_NEAR(f.p50, 51.01, 0.011);
    EXPECT_NEAR(f.p99, 100.004, 1e-9);
    EXPECT_DOUBLE_EQ(f.max, 250);
    // 17..100 ms and the 250 ms frame.
    EXPECT_EQ(f.over16ms, 85u);
}

TEST(FrameStats, OneSlowFrameInAHundredIsTheP99AndNeverAboveTheMax) {
    FrameStats s;
    for (int i = 0; i < 99; ++i) s.add(4.0);
    s.add(17.3);
    FrameFigures f = s.figures();
    EXPECT_NEAR(f.p50, 4.0, 0.011);
    EXPECT_NEAR(f.p99, 4.0, 0.011);
    EXPECT_DOUBLE_EQ(f.max, 17.3);
    EXPECT_EQ(f.over16ms, 1u);
    s.add(17.3);  // two in 101: the 100th frame is slow
    EXPECT_DOUBLE_EQ(s.figures().p99, 17.3);
    EXPECT_LE(s.figures().p99, s.figures().max);
}

TEST(FrameStats, BadSamplesCountAsZero) {
    FrameStats s;
    s.add(-3);
    s.add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(s.figures().frames, 2u);
    EXPECT_EQ(s.figures().max, 0);
}

}  // namespace
}  // namespace engine
