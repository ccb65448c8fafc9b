#include <gtest/gtest.h>

#include "engine/render/HiddenParts.h"

using namespace engine;

namespace {

void expectBox(const PixelBox& got, const PixelBox& want) {
    EXPECT_EQ(got.x0, want.x0);
    EXPECT_EQ(got.y0, want.y0);
    EXPECT_EQ(got.x1, want.x1);
    EXPECT_EQ(got.y1, want.y1);
}

}  // namespace

TEST(HiddenParts, AnEdgeIsCutOnlyWhereTheOpaquePartCoversItWhole) {
    const PixelBox drawn{0, 0, 100, 100};
    struct Case {
        const char* what;
        PixelBox opaque, seen;
    };
    const Case cases[] = {
        {"the lower part across the whole width", {-5, 60, 105, 120}, {0, 0, 100, 60}},
        {"the upper part across the whole width", {0, -10, 100, 30}, {0, 30, 100, 100}},
        {"the right side over the whole height", {70, 0, 100, 100}, {0, 0, 70, 100}},
        {"the left side over the whole height", {0, -1, 20, 101}, {20, 0, 100, 100}},
        {"all of it", {-1, -1, 101, 101}, {0, 0, 0, 0}},
        {"the lower part but a column short", {1, 60, 100, 100}, drawn},
        {"a band through the middle", {0, 40, 100, 60}, drawn},
        {"a hole in the middle", {20, 20, 80, 80}, drawn},
        {"nothing", {}, drawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelBox seen = HiddenParts::seen(drawn, c.opaque);
        if (c.seen.empty())
            EXPECT_TRUE(seen.empty());
        else
            expectBox(seen, c.seen);
    }
}

TEST(HiddenParts, OpaqueRowsLeaveOutWhatFilteringMixesWithOtherRows) {
    // A quad 100 px tall showing a texture of 50 rows, two pixels a row.
    const PixelBox quad{10, 0, 110, 100};
    // Rows 30..49 opaque: from texel row 30.5 on both rows read are opaque, pixel 61 on; less
    // a pixel each side for rounding, and the columns whose centres lie inside less one.
    expectBox(HiddenParts::opaqueRows(quad, 0, 1, 50, 30, 50), {11, 62, 109, 99});
    // The same texture upside down: the opaque rows are at the top.
    expectBox(HiddenParts::opaqueRows(quad, 1, 0, 50, 30, 50), {11, 1, 109, 38});
    // Rows 0..9 at the top.
    expectBox(HiddenParts::opaqueRows(quad, 0, 1, 50, 0, 10), {11, 1, 109, 18});
    // A quad showing only the lower half of the texture (rows 25..49).
    expectBox(HiddenParts::opaqueRows(quad, 0.5f, 1, 50, 30, 50), {11, 23, 109, 99});
    EXPECT_TRUE(HiddenParts::opaqueRows(quad, 0, 1, 50, 30, 30).empty());
    // One opaque row drawn two pixels tall: both pixels are within a pixel of another row.
    EXPECT_TRUE(HiddenParts::opaqueRows(quad, 0, 1, 50, 49, 50).empty());
    EXPECT_TRUE(HiddenParts::opaqueRows(quad, 0.5f, 0.5f, 50, 0, 50).empty());
}
