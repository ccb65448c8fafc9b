#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The parts a sparse picture is drawn in: none overlapping, all within the drawn box, every
// shown cell covered; none when they would save too little.
TEST(HiddenParts, APictureShowingSomethingOnlyInPartsIsDrawnInThoseParts) {
    // An upright quad over a 1280 x 720 window, cells of 160 x 90: a frame of vines down both
    // sides (two columns each, rows 0 to 3) and grass in the bottom row's corners.
    const Vec2 corners[4] = {{0, 0}, {1280, 0}, {1280, 720}, {0, 720}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto shapeOf = [&](std::uint64_t cells) { return PixelShape::ofQuad(corners, uvs, cells); };
    const std::uint64_t frame = 0xc3000000c3c3c3c3ull;
    struct Case {
        const char* what;
        std::uint64_t cells;
        PixelBox drawn;
        std::size_t pieces;  // 0: drawn whole
    };
    const Case cases[] = {
        {"the frame of vines", frame, {0, 0, 1280, 720}, 4},
        {"its upper part only", frame, {0, 0, 1280, 300}, 2},
        {"a band across the middle", 0x0000ffffff000000ull, {0, 0, 1280, 720}, 1},
        {"all but one cell", 0xfffffffffffffffeull, {0, 0, 1280, 720}, 0},
        {"one cell of a drawn box of four", 1, {0, 0, 320, 180}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelShape shape = shapeOf(c.cells);
        const std::vector<PixelBox> pieces = HiddenParts::shownPieces(shape, c.drawn);
        EXPECT_EQ(pieces.size(), c.pieces);
        if (pieces.empty()) continue;
        float area = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(c.drawn.contains(pieces[i]));
            EXPECT_EQ(pieces[i].x0, std::floor(pieces[i].x0));
            EXPECT_EQ(pieces[i].y1, std::floor(pieces[i].y1));
            area += pieces[i].area();
            for (std::size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(pieces[i].overlaps(pieces[j]));
        }
        EXPECT_LE(area, (1 - HiddenParts::kWorthPieces) * c.drawn.area());
        // Every pixel of a shown cell within the drawn box lies in a part.
        for (int i = 0; i < 64; ++i) {
            if (!(c.cells >> i & 1)) continue;
            const PixelBox cell = shape.cell(i / 8, i % 8).intersect(c.drawn);
            for (float y = std::floor(cell.y0); y < cell.y1; y += 7)
                for (float x = std::floor(cell.x0); x < cell.x1; x += 7) {
                    const PixelBox px{x, y, x + 1, y + 1};
                    if (!px.overlaps(c.drawn)) continue;
                    EXPECT_TRUE(
                        std::any_of(pieces.begin(), pieces.end(), [&](const PixelBox& p) { return p.contains(px); }))
                        << x << "," << y;
                }
        }
    }
}
